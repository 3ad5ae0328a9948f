# Debian's JUCE modules as the static library `juce_hosting`, an independent VST3 and LV2 host for the
# tests and benchmarks. Nothing of it goes into a plug-in. Without the package there is no target.

# The modules are sources, which a cross build takes from this system too.
find_path(JUCE_MODULES juce_core/juce_core.h PATH_SUFFIXES juce/modules PATHS /usr/share /usr/local/share
          NO_CMAKE_FIND_ROOT_PATH)
if(NOT JUCE_MODULES)
    return()
endif()

set(modules core events data_structures graphics gui_basics gui_extra audio_basics audio_processors)
set(formats ${JUCE_MODULES}/juce_audio_processors/format_types)

if(WIN32)
    include(${CMAKE_CURRENT_LIST_DIR}/juce_windows.cmake)
    return()
endif()

# Without the libraries that the modules are built on there is no target either.
find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
    pkg_check_modules(JUCE_SYSTEM QUIET IMPORTED_TARGET GLOBAL freetype2 libjpeg libpng zlib x11)
endif()
if(NOT JUCE_SYSTEM_FOUND)
    return()
endif()

set(lv2Folders . lv2 serd sord sord/src sratom lilv lilv/src)
list(TRANSFORM lv2Folders PREPEND ${formats}/LV2_SDK/)

add_library(juce_hosting STATIC EXCLUDE_FROM_ALL
    ${JUCE_MODULES}/juce_audio_processors/juce_audio_processors_lv2_libs.cpp)
foreach(module IN LISTS modules)
    target_sources(juce_hosting PRIVATE ${JUCE_MODULES}/juce_${module}/juce_${module}.cpp)
    target_compile_definitions(juce_hosting PUBLIC JUCE_MODULE_AVAILABLE_juce_${module}=1)
endforeach()
target_compile_definitions(juce_hosting PUBLIC
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1 JUCE_STANDALONE_APPLICATION=1 JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_PLUGINHOST_VST3=1 JUCE_PLUGINHOST_LV2=1
    JUCE_USE_CURL=0 JUCE_WEB_BROWSER=0 JUCE_USE_XCURSOR=0 JUCE_USE_XRENDER=0)
target_include_directories(juce_hosting SYSTEM PUBLIC ${JUCE_MODULES} PRIVATE ${formats}/VST3_SDK ${lv2Folders})
set_target_properties(juce_hosting PROPERTIES COMPILE_OPTIONS "-w;-O0") # in place of our own
target_link_libraries(juce_hosting PUBLIC PkgConfig::JUCE_SYSTEM Threads::Threads ${CMAKE_DL_LIBS})

# The hosting code runs inside every measured block, so it alone is worth optimising.
set_source_files_properties(
    ${JUCE_MODULES}/juce_audio_processors/juce_audio_processors.cpp
    ${JUCE_MODULES}/juce_audio_basics/juce_audio_basics.cpp
    PROPERTIES COMPILE_OPTIONS -O1)
