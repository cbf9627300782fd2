# Rooms: one library target per folder, each linking only rooms below it. Rooms are
# declared bottom-up, so a room may name as its rooms only those declared before it: a
# circle cannot be written. tessary_check_rooms, at the end of the configure, reads every
# room's links back and refuses one that reaches a room declared after it (a link added
# by hand with target_link_libraries, say).
#
# tessary_room(<target> [DIR <folder>] [SOURCES <file>...] [INTERFACE]
#              [DEPENDS <room>...] [PRIVATE_DEPENDS <room>...])
#   DIR             the room's folder (default: the current source folder); its headers are
#                   seen only by targets that link the room. Without SOURCES, its *.cpp.
#   INTERFACE       a room of rooms: no sources, it links its DEPENDS for whoever links it.
#   DEPENDS         rooms whose headers the room's own headers include (linked PUBLIC).
#   PRIVATE_DEPENDS rooms only its sources use.
# Libraries from outside the project are linked with target_link_libraries as usual.
function(tessary_room name)
  cmake_parse_arguments(R "INTERFACE" "DIR" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  get_property(declared GLOBAL PROPERTY TESSARY_ROOMS)
  if(name IN_LIST declared)
    message(FATAL_ERROR "Room ${name} is declared twice.")
  endif()
  foreach(room IN LISTS R_DEPENDS R_PRIVATE_DEPENDS)
    if(NOT room IN_LIST declared)
      message(FATAL_ERROR "Room ${name} links ${room}, which is not a room declared before it: "
        "rooms link only rooms below them (declared earlier), never in a circle.")
    endif()
  endforeach()
  if(NOT R_DIR)
    set(R_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  elseif(NOT IS_ABSOLUTE ${R_DIR})
    set(R_DIR ${CMAKE_CURRENT_SOURCE_DIR}/${R_DIR})
  endif()

  if(R_INTERFACE)
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${R_DEPENDS})
  else()
    if(NOT R_SOURCES)
      file(GLOB R_SOURCES CONFIGURE_DEPENDS ${R_DIR}/*.cpp)
    endif()
    add_library(${name} STATIC ${R_SOURCES})
    target_include_directories(${name} PUBLIC ${R_DIR})
    target_link_libraries(${name} PUBLIC ${R_DEPENDS} PRIVATE ${R_PRIVATE_DEPENDS})
  endif()
  set_property(GLOBAL APPEND PROPERTY TESSARY_ROOMS ${name})
endfunction()

# Fails the configure when a room links (directly) itself or a room declared after it.
function(tessary_check_rooms)
  get_property(rooms GLOBAL PROPERTY TESSARY_ROOMS)
  set(below)
  foreach(room IN LISTS rooms)
    get_target_property(type ${room} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${room} LINK_LIBRARIES)
    endif()
    get_target_property(interface ${room} INTERFACE_LINK_LIBRARIES)
    foreach(link IN LISTS links interface)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link IN_LIST rooms AND NOT link IN_LIST below)
        message(FATAL_ERROR "Room ${room} links ${link}, which is not below it: "
          "rooms link only rooms declared before them, never in a circle.")
      endif()
    endforeach()
    list(APPEND below ${room})
  endforeach()
endfunction()
