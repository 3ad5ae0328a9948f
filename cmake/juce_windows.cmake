# The same JUCE host cross-compiled for Windows, VST3 only, for the tests under Wine. Debian ships JUCE
# without its image libraries, and MinGW has none: the PNG and JPEG readers are compiled against the Linux
# headers, from a folder that holds only them, and their few library calls are stubs that refuse every
# image. The host never loads one.

set(imageHeaders ${CMAKE_BINARY_DIR}/juce-image-include)
file(MAKE_DIRECTORY ${imageHeaders})
foreach(header png.h pngconf.h pnglibconf.h jpeglib.h jpegint.h jerror.h jmorecfg.h x86_64-linux-gnu/jconfig.h)
    get_filename_component(name ${header} NAME)
    file(COPY_FILE /usr/include/${header} ${imageHeaders}/${name} ONLY_IF_DIFFERENT)
endforeach()

add_library(juce_hosting STATIC EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tests/hosts/juceimages_win32.cpp)
foreach(module IN LISTS modules)
    target_sources(juce_hosting PRIVATE ${JUCE_MODULES}/juce_${module}/juce_${module}.cpp)
    target_compile_definitions(juce_hosting PUBLIC JUCE_MODULE_AVAILABLE_juce_${module}=1)
endforeach()
target_compile_definitions(juce_hosting PUBLIC
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1 JUCE_STANDALONE_APPLICATION=1 JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_PLUGINHOST_VST3=1 JUCE_INCLUDE_PNGLIB_CODE=0 JUCE_INCLUDE_JPEGLIB_CODE=0 JUCE_INCLUDE_ZLIB_CODE=0
    JUCE_USE_CURL=0 JUCE_WEB_BROWSER=0 JUCE_USE_WIN_WEBVIEW2=0 JUCE_DIRECT2D=0)
target_include_directories(juce_hosting SYSTEM PUBLIC ${JUCE_MODULES} PRIVATE ${formats}/VST3_SDK ${imageHeaders})
set_target_properties(juce_hosting PROPERTIES COMPILE_OPTIONS "-w;-O1;-Wa,-mbig-obj") # in place of our own
find_package(ZLIB REQUIRED)
target_link_libraries(juce_hosting PUBLIC ZLIB::ZLIB ws2_32 wininet version shlwapi winmm ole32 oleaut32 uuid
                                          rpcrt4 imm32 comdlg32 gdi32 user32 shell32 dwmapi dxgi)
