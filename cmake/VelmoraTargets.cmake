# One static library per source folder. Sources are picked up by glob so that a
# new class is just a new pair of files; CONFIGURE_DEPENDS re-globs on build.
function(velmora_folder_library name folder)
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
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/pch.h)
  # Globbed files are new to moc and uic only when their autogen step reruns;
  # depending on the whole list makes it rerun when a file is added.
  set_target_properties(${name} PROPERTIES
    AUTOUIC_SEARCH_PATHS ${folder}
    AUTOGEN_TARGET_DEPENDS "${_sources}")
endfunction()
