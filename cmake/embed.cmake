# embed_file(target function file)
# Builds a file into a target as `std::span<const std::uint8_t> function()`. The function's name is
# qualified (tarsin::assets::logo) and its owner declares it in a header. A zero byte follows the data.

if(CMAKE_SCRIPT_MODE_FILE)
    file(READ ${INPUT} hex HEX)
    string(REGEX REPLACE "(..)" "\\\\x\\1" escaped "${hex}")
    string(REGEX MATCH "^(.*)::([^:]*)$" match ${FUNCTION})
    file(WRITE ${OUTPUT} "#include <cstdint>
#include <span>
namespace ${CMAKE_MATCH_1} {
std::span<const std::uint8_t> ${CMAKE_MATCH_2}() {
    static constexpr std::uint8_t bytes[] = \"${escaped}\";
    return {bytes, sizeof bytes - 1};
}
}
")
    return()
endif()

function(embed_file target function file)
    cmake_path(ABSOLUTE_PATH file)
    string(MAKE_C_IDENTIFIER ${function} stem)
    set(source ${CMAKE_CURRENT_BINARY_DIR}/embedded/${stem}.cpp)
    add_custom_command(
        OUTPUT ${source}
        COMMAND ${CMAKE_COMMAND} -DINPUT=${file} -DOUTPUT=${source} -DFUNCTION=${function}
                -P ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        DEPENDS ${file} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
        VERBATIM)
    target_sources(${target} PRIVATE ${source})
endfunction()
