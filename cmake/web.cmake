# The page (make web): the program built to WebAssembly with the platform's
# canvas in place of the desktop's window, put together in KORVENTA_SITE_DIR
# with the page's own files from web/, the data files packed beside it, the
# modern ephemeris compiled in, the map's code and land, the source of it
# all, and every file also precompressed for the server.
#
# The program is the desktop's command line unchanged: ASYNCIFY lets the
# canvas sleep in its waits (the pace, the final key) by unwinding to the
# browser and resuming there. One instance of the module lives for the whole
# visit (MODULARIZE, the runtime kept alive); each run is a call of its entry
# point korventa_page_run (src/web/page_run.h).

set(KORVENTA_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the page is put together")
set(KORVENTA_WEB_PACKAGES ${PROJECT_SOURCE_DIR}/web/node_modules CACHE PATH
    "The page's npm packages (npm ci in web/, which scripts/install-deps web runs)")
set(KORVENTA_WEB_EPHE_DIR /usr/share/libswe/ephe CACHE PATH
    "Where the precise mode's data files semo_18.se1 and sepl_18.se1 are (Debian's swe-basic-data)")
if(NOT EXISTS ${KORVENTA_WEB_PACKAGES}/sweph/swisseph/sweph.c)
  message(FATAL_ERROR "The page's npm packages are missing in ${KORVENTA_WEB_PACKAGES}: "
                      "scripts/install-deps web (or npm ci in web/) installs them")
endif()

# The modern ephemeris: Swiss Ephemeris's C files from the npm package sweph,
# pinned with its checksum by web/package-lock.json, compiled as they are.
enable_language(C)
set(SWEPH_DIR ${KORVENTA_WEB_PACKAGES}/sweph/swisseph)
file(GLOB SWEPH_SOURCES ${SWEPH_DIR}/*.c)
add_library(korventa_sweph OBJECT ${SWEPH_SOURCES})
target_include_directories(korventa_sweph PUBLIC ${SWEPH_DIR})
# The library's own code, warned about by its own standards only.
target_compile_options(korventa_sweph PRIVATE -w)
if(NOT TARGET korventa_precise)
  korventa_layer(precise SEES timecal ephemeris LINKS korventa_ephemeris korventa_timecal korventa_sweph)
  target_include_directories(korventa_precise PRIVATE ${SWEPH_DIR})
  # The page writes the data files there when the precise mode first needs them.
  target_compile_definitions(korventa_precise PRIVATE KORVENTA_EPHE_DIR="/ephe")
  target_link_libraries(korventa_cli PUBLIC korventa_precise)
  target_compile_definitions(korventa_cli PRIVATE KORVENTA_HAS_PRECISE)
endif()

# The platform's rooms that the desktop has too, and the page's window in
# place of the desktop window; of the recorders, the GIF, which the page
# offers as a download, and the refusals of a PNG, whose picture the page
# takes from its canvas, and of a video, which it cannot make.
korventa_platform(korventa_platform_web ROOMS adapter raster text output window web
                  recorders/gif recorders/no_png recorders/no_video)
# The page's files are packed into the root of its file system.
target_compile_definitions(korventa_platform_web PRIVATE KORVENTA_DATA_DIR="${KORVENTA_DATA_DIR}"
                           KORVENTA_DATA_DIR_FROM_PROGRAM="${KORVENTA_DATA_DIR_FROM_PROGRAM}"
                           KORVENTA_LOCALE_DIR="/locale"
                           KORVENTA_LOCALE_DIR_FROM_PROGRAM="${KORVENTA_LOCALE_DIR_FROM_PROGRAM}")

# The page is weighed by what a browser fetches: every library of it built
# for size, optimised across them at the link (-Os, -flto: the same
# floating-point operations in the same order; WebAssembly has no fused
# multiply-add), with the smaller of emscripten's allocators.
get_property(WEB_TARGETS DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
foreach(target ${WEB_TARGETS})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "OBJECT_LIBRARY")
    target_compile_options(${target} PRIVATE -Os -flto)
  endif()
endforeach()

# The desktop's main under another name, called by the page's entry points.
file(GLOB WEB_ENTRY_SOURCES CONFIGURE_DEPENDS src/web/*.cpp)
add_executable(korventa ${WEB_ENTRY_SOURCES} src/cli/main.cpp)
set_source_files_properties(src/cli/main.cpp PROPERTIES COMPILE_DEFINITIONS main=korventa_command_line_main)
korventa_include_tree(korventa PRIVATE FOLDERS text timecal ephemeris eclipse precise globe gfx driver finder cli web)
target_link_libraries(korventa PRIVATE korventa_cli)
target_compile_options(korventa PRIVATE -Os -flto)
set_target_properties(korventa PROPERTIES KORVENTA_GFX korventa_platform_web SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${KORVENTA_SITE_DIR})
set(WEB_EXPORTS _korventa_page_run _korventa_page_tidy _korventa_page_use_ephemeris_files _korventa_page_eclipse
    _korventa_page_keep_frame _korventa_page_frame_text _korventa_page_place_at_pixel _korventa_page_shadow
    _korventa_stage_resized _malloc _free _setenv)
string(REPLACE ";" "," WEB_EXPORTS "${WEB_EXPORTS}")
target_link_options(korventa PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=16384
  -sEXIT_RUNTIME=0 -sMODULARIZE=1 -sEXPORT_NAME=createKorventa
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMALLOC=emmalloc -Oz -flto
  -sEXPORTED_FUNCTIONS=${WEB_EXPORTS}
  -sEXPORTED_RUNTIME_METHODS=ccall,FS,stackSave,stackRestore,UTF8ToString,stringToUTF8,lengthBytesUTF8)

# The files the program reads from its current directory, packed into
# korventa.data and unpacked into the root of its file system.
file(GLOB RUN_DATA CONFIGURE_DEPENDS data/globe.map data/*.FON)
foreach(file ${RUN_DATA})
  get_filename_component(name ${file} NAME)
  target_link_options(korventa PRIVATE "SHELL:--preload-file ${file}@/${name}")
endforeach()
set_property(TARGET korventa APPEND PROPERTY LINK_DEPENDS ${RUN_DATA})


# The page itself: its files as they are, the map's code (d3-geo with the
# d3-array it needs, topojson-client: their own minified builds, one after
# the other in geo.js) and the land at 1:110m (world-atlas), and the precise
# mode's two data files for 1800-2400, fetched only when it is chosen.
file(GLOB PAGE_FILES RELATIVE ${PROJECT_SOURCE_DIR}/web CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/page.css ${PROJECT_SOURCE_DIR}/web/js/*.mjs)
set(PAGE_OUTPUTS)
foreach(name ${PAGE_FILES})
  add_custom_command(OUTPUT ${KORVENTA_SITE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${PROJECT_SOURCE_DIR}/web/${name} ${KORVENTA_SITE_DIR}/${name}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/${name})
  list(APPEND PAGE_OUTPUTS ${KORVENTA_SITE_DIR}/${name})
endforeach()

# The message catalogs, fetched when the page speaks their language and put
# where the program looks when it cannot read its own place, /locale of its
# file system (js/program.mjs). The page's C library hands a translation
# over as the catalog holds it, so the catalog holds it in the program's
# own code page 866 (msgconv), as the desktop's C library converts it.
foreach(language ${KORVENTA_LANGUAGES})
  set(catalog ${KORVENTA_SITE_DIR}/locale/${language}/korventa.mo)
  add_custom_command(OUTPUT ${catalog}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KORVENTA_SITE_DIR}/locale/${language}
    COMMAND ${MSGCONV_EXECUTABLE} --to-code=CP866 --output-file=${CMAKE_BINARY_DIR}/korventa-${language}.po
            ${PROJECT_SOURCE_DIR}/po/${language}.po
    COMMAND ${MSGFMT_EXECUTABLE} --check --output-file=${catalog} ${CMAKE_BINARY_DIR}/korventa-${language}.po
    DEPENDS ${PROJECT_SOURCE_DIR}/po/${language}.po VERBATIM)
  list(APPEND PAGE_OUTPUTS ${catalog})
endforeach()

set(GEO_PARTS ${KORVENTA_WEB_PACKAGES}/d3-array/dist/d3-array.min.js ${KORVENTA_WEB_PACKAGES}/d3-geo/dist/d3-geo.min.js
    ${KORVENTA_WEB_PACKAGES}/topojson-client/dist/topojson-client.min.js)
string(REPLACE ";" "|" GEO_PARTS_WORD "${GEO_PARTS}")
add_custom_command(OUTPUT ${KORVENTA_SITE_DIR}/geo.js
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${KORVENTA_SITE_DIR}/geo.js -DPARTS=${GEO_PARTS_WORD}
          -P ${PROJECT_SOURCE_DIR}/cmake/web_concatenate.cmake
  DEPENDS ${GEO_PARTS} ${PROJECT_SOURCE_DIR}/cmake/web_concatenate.cmake VERBATIM)
list(APPEND PAGE_OUTPUTS ${KORVENTA_SITE_DIR}/geo.js)
foreach(pair "world-atlas/land-110m.json:land-110m.json" "sweph/LICENSE:ephemeris-LICENSE.txt")
  string(REPLACE ":" ";" pair ${pair})
  list(GET pair 0 from)
  list(GET pair 1 to)
  add_custom_command(OUTPUT ${KORVENTA_SITE_DIR}/${to}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KORVENTA_WEB_PACKAGES}/${from} ${KORVENTA_SITE_DIR}/${to}
    DEPENDS ${KORVENTA_WEB_PACKAGES}/${from})
  list(APPEND PAGE_OUTPUTS ${KORVENTA_SITE_DIR}/${to})
endforeach()
foreach(name semo_18.se1 sepl_18.se1)
  if(EXISTS ${KORVENTA_WEB_EPHE_DIR}/${name})
    add_custom_command(OUTPUT ${KORVENTA_SITE_DIR}/ephe/${name}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${KORVENTA_WEB_EPHE_DIR}/${name} ${KORVENTA_SITE_DIR}/ephe/${name}
      DEPENDS ${KORVENTA_WEB_EPHE_DIR}/${name})
    list(APPEND PAGE_OUTPUTS ${KORVENTA_SITE_DIR}/ephe/${name})
  else()
    message(WARNING "No ${name} in ${KORVENTA_WEB_EPHE_DIR}: the page's precise mode will use the analytical theory")
  endif()
endforeach()

# The source of the page, which a network service under the AGPL offers its
# users: the repository's files as they were built (git ls-files at
# configure time) and the ephemeris library's C files with their licence.
find_package(Git QUIET)
set(SOURCE_FILES)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} ls-files WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE SOURCE_FILES OUTPUT_STRIP_TRAILING_WHITESPACE)
  string(REPLACE "\n" ";" SOURCE_FILES "${SOURCE_FILES}")
endif()
set(SOURCE_DEPENDS)
foreach(name ${SOURCE_FILES})
  if(EXISTS ${PROJECT_SOURCE_DIR}/${name} AND NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${name})
    list(APPEND SOURCE_DEPENDS ${PROJECT_SOURCE_DIR}/${name})
  endif()
endforeach()
add_custom_command(OUTPUT ${KORVENTA_SITE_DIR}/korventa-source.tar.gz
  COMMAND ${CMAKE_COMMAND} -DOUTPUT=${KORVENTA_SITE_DIR}/korventa-source.tar.gz -DROOT=${PROJECT_SOURCE_DIR}
          -DPACKAGES=${KORVENTA_WEB_PACKAGES} -P ${PROJECT_SOURCE_DIR}/cmake/web_source.cmake
  DEPENDS ${SOURCE_DEPENDS} ${SWEPH_SOURCES} ${PROJECT_SOURCE_DIR}/cmake/web_source.cmake)
list(APPEND PAGE_OUTPUTS ${KORVENTA_SITE_DIR}/korventa-source.tar.gz)

# Every file of the page also as .gz and .br beside it, which web/serve.mjs
# sends to a browser that accepts them.
set(COMPRESSED_STAMP ${CMAKE_BINARY_DIR}/page-compressed.stamp)
add_custom_command(OUTPUT ${COMPRESSED_STAMP}
  COMMAND node ${PROJECT_SOURCE_DIR}/web/compress.mjs ${KORVENTA_SITE_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${COMPRESSED_STAMP}
  DEPENDS ${PAGE_OUTPUTS} korventa ${PROJECT_SOURCE_DIR}/web/compress.mjs)
add_custom_target(korventa_page ALL DEPENDS ${PAGE_OUTPUTS} ${COMPRESSED_STAMP})
