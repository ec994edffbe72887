# Two precompiled headers serve every target: velmora_platform builds the one
# without widgets and velmora_platform_widgets the one with them; the rest
# reuse theirs. A header per target cost a quarter of a gigabyte each and
# filled small build disks.
function(velmora_use_pch name)
  if(NOT VELMORA_PCH)
    return()
  endif()
  cmake_parse_arguments(ARG "WIDGETS" "" "" ${ARGN})
  if(ARG_WIDGETS)
    set(_owner velmora_platform_widgets)
    set(_header ${CMAKE_SOURCE_DIR}/src/platform/pch.h)
  else()
    set(_owner velmora_platform)
    set(_header ${CMAKE_SOURCE_DIR}/src/platform/pch_core.h)
  endif()
  if(name STREQUAL _owner)
    target_precompile_headers(${name} PRIVATE ${_header})
  else()
    target_precompile_headers(${name} REUSE_FROM ${_owner})
  endif()
endfunction()

# Unity builds compile a target's sources a batch at a time: each batch reads
# the precompiled header once instead of once a source, which is most of what a
# clean build spends on two cores. Eight sources a batch keeps a one-file
# rebuild short.
function(velmora_unity name)
  if(VELMORA_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_UNITY_BATCH})
  endif()
endfunction()

# One static library per source folder. Sources are picked up by glob so that a
# new class is just a new pair of files; CONFIGURE_DEPENDS re-globs on build.
# WIDGETS names the libraries that may use Qt Widgets (their precompiled header
# includes them); the others stay below the widgets.
function(velmora_folder_library name folder)
  cmake_parse_arguments(ARG "WIDGETS" "" "" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS
       ${folder}/*.cpp ${folder}/*.h ${folder}/*.ui ${folder}/*.qrc)
  if(NOT _sources)
    # A subsystem not written yet still gives a library, so targets can name it.
    set(_sources ${CMAKE_BINARY_DIR}/empty/${name}.cpp)
    file(WRITE ${_sources} "// ${name} holds no code yet\n")
  endif()
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  velmora_unity(${name})
  if(ARG_WIDGETS)
    velmora_use_pch(${name} WIDGETS)
  else()
    velmora_use_pch(${name})
  endif()
  # Globbed files are new to moc and uic only when their autogen step reruns;
  # depending on the whole list makes it rerun when a file is added.
  set_target_properties(${name} PROPERTIES
    AUTOUIC_SEARCH_PATHS ${folder}
    AUTOGEN_TARGET_DEPENDS "${_sources}"
    VELMORA_RUNG TRUE)
endfunction()

# Fails the configure step when a library links one that stands above it on
# the ladder: each rung may name only rungs listed before it.
function(velmora_check_ladder)
  set(_seen "")
  foreach(lib IN LISTS ARGN)
    get_target_property(_links ${lib} LINK_LIBRARIES)
    foreach(link IN LISTS _links)
      if(link MATCHES "^velmora_" AND NOT link IN_LIST _seen)
        message(FATAL_ERROR "${lib} links ${link}, which is not below it on the ladder")
      endif()
    endforeach()
    list(APPEND _seen ${lib})
  endforeach()
endfunction()
