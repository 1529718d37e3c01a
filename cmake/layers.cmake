# The system's folders as libraries that see only what lies below them.
#
# Each library compiles with an include tree of its own in the build
# directory, holding links to exactly the folders (or single headers) it may
# include, so that an include of a higher folder fails to compile. Nothing
# propagates: a library that links another sees its headers only through its
# own tree.

# korventa_include_tree(<target> <scope> FOLDERS <folder>... [HEADERS <folder/header.h>...])
# Folders and headers are named relative to src/, except platform and fuzz,
# which lie at the top of the repository.
function(korventa_include_tree target scope)
  cmake_parse_arguments(T "" "" "FOLDERS;HEADERS" ${ARGN})
  set(tree ${PROJECT_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})
  foreach(folder ${T_FOLDERS})
    if(folder STREQUAL "platform" OR folder STREQUAL "fuzz" OR folder STREQUAL "tests")
      set(from ${PROJECT_SOURCE_DIR}/${folder})
    else()
      set(from ${PROJECT_SOURCE_DIR}/src/${folder})
    endif()
    file(CREATE_LINK ${from} ${tree}/${folder} SYMBOLIC)
  endforeach()
  foreach(header ${T_HEADERS})
    get_filename_component(folder ${header} DIRECTORY)
    file(MAKE_DIRECTORY ${tree}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${header} ${tree}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} ${scope} ${tree})
endfunction()

# korventa_layer(<folder> SEES <folder>... [HEADERS <header>...] [LINKS <target>...] [EXCLUDE <file>...])
# The library korventa_<folder> from src/<folder>/*.cpp.
function(korventa_layer folder)
  cmake_parse_arguments(L "" "" "SEES;HEADERS;LINKS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(excluded ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${folder}/${excluded})
  endforeach()
  add_library(korventa_${folder} STATIC ${sources})
  korventa_include_tree(korventa_${folder} PRIVATE FOLDERS ${folder} ${L_SEES} HEADERS ${L_HEADERS})
  target_link_libraries(korventa_${folder} PUBLIC ${L_LINKS})
endfunction()

# korventa_platform(<target> ROOMS <room>...)
# The library <target> of the display adapter from the *.cpp of the named
# rooms of platform/ (as raster or recorders/gif), each a whole folder: the
# desktop and the page each pick theirs. It sees gfx and platform.
function(korventa_platform target)
  cmake_parse_arguments(P "" "" "ROOMS" ${ARGN})
  set(sources)
  foreach(room ${P_ROOMS})
    if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/platform/${room})
      message(FATAL_ERROR "${target}: no room platform/${room}")
    endif()
    file(GLOB room_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/${room}/*.cpp)
    list(APPEND sources ${room_sources})
  endforeach()
  add_library(${target} STATIC ${sources})
  korventa_include_tree(${target} PRIVATE FOLDERS gfx platform)
endfunction()

# Every executable of the project, with the desktop's graphics library behind
# the gfx interface; sanitized ones carry their runtime options.
function(korventa_executable target)
  add_executable(${target} ${ARGN})
  set_target_properties(${target} PROPERTIES KORVENTA_GFX korventa_platform)
  if(KORVENTA_SANITIZE)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitizer_options.cpp)
  endif()
endfunction()
