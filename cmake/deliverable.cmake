# add_deliverable(name FILE path EXPORTS symbols... [VERSION_NODE node] SOURCES files... USES libraries...)
# A library for hosts to load, written to FILE within the build folder. It exports EXPORTS and nothing
# else, holds only the code that they reach, and brings its own C++ run time, because the host's may be
# of any age. Under a sanitizer it shares the system's, which the sanitizer has to intercept.
function(add_deliverable name)
    cmake_parse_arguments(ARG "" "FILE;VERSION_NODE" "EXPORTS;SOURCES;USES" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    target_compile_options(${name} PRIVATE -fno-exceptions)
    target_link_libraries(${name} PRIVATE ${ARG_USES})
    if(APPLE)
        target_link_options(${name} PRIVATE LINKER:-dead_strip $<$<CONFIG:Release>:LINKER:-x>)
    else()
        target_link_options(${name} PRIVATE LINKER:--gc-sections $<$<CONFIG:Release>:LINKER:--strip-all>)
    endif()

    cmake_path(GET ARG_FILE PARENT_PATH folder)
    cmake_path(GET ARG_FILE FILENAME file)
    set_target_properties(${name} PROPERTIES
        PREFIX "" SUFFIX "" OUTPUT_NAME ${file} LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${folder})

    if(NOT TARSIN_SANITIZERS)
        target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src/zarvo/core/nothrow.cpp)
    endif()

    if(WIN32)
        set(exports ${CMAKE_CURRENT_BINARY_DIR}/${name}.def)
        list(JOIN ARG_EXPORTS "\n" lines)
        file(CONFIGURE OUTPUT ${exports} CONTENT "EXPORTS\n${lines}\n")
        target_sources(${name} PRIVATE ${exports})
        target_link_options(${name} PRIVATE -static)
        return()
    endif()

    if(APPLE)
        # Mach-O names its C symbols with a leading underscore.
        set(exports ${CMAKE_CURRENT_BINARY_DIR}/${name}.exp)
        list(TRANSFORM ARG_EXPORTS PREPEND _ OUTPUT_VARIABLE symbols)
        list(JOIN symbols "\n" lines)
        file(CONFIGURE OUTPUT ${exports} CONTENT "${lines}\n")
        set_target_properties(${name} PROPERTIES LINK_DEPENDS ${exports})
        target_link_options(${name} PRIVATE LINKER:-exported_symbols_list,${exports})
        return()
    endif()

    set(exports ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
    file(CONFIGURE OUTPUT ${exports} CONTENT "${ARG_VERSION_NODE} { global: ${ARG_EXPORTS}; local: *; };\n")
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${exports})
    target_link_options(${name} PRIVATE LINKER:--version-script=${exports},--as-needed,-z,now)
    if(NOT TARSIN_SANITIZERS)
        target_link_options(${name} PRIVATE -static-libstdc++ -static-libgcc LINKER:--no-undefined)
    endif()
endfunction()
