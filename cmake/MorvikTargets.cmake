# One library target per source folder: the folder's *.cpp files.
function(morvik_folder_library name)
  cmake_parse_arguments(ARG "OBJECT;QT_AUTOMOC" "" "LIBS;INCLUDES" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  # Headers are listed too, so that moc notices a header that is added later.
  file(GLOB _headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(ARG_OBJECT)
    add_library(${name} OBJECT ${_sources} ${_headers})
  else()
    add_library(${name} STATIC ${_sources} ${_headers})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${ARG_INCLUDES})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_QT_AUTOMOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  morvik_layer(${name})
endfunction()

# The layers: every product folder is one library, and the libraries it links (directly or
# through others) are the folders its files may include. morvik_layer records a folder's
# library; morvik_check_include_layers, called once every folder is known, writes that table
# and adds the test that holds every #include to it.
function(morvik_layer name)
  file(RELATIVE_PATH _folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY MORVIK_LAYERS ${name})
  set_property(GLOBAL PROPERTY MORVIK_LAYER_FOLDER_${name} ${_folder})
endfunction()

# The layer libraries that NAME links, directly or through other libraries, into OUT.
function(morvik_layer_links name out)
  get_property(_layers GLOBAL PROPERTY MORVIK_LAYERS)
  get_target_property(_type ${name} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(_links ${name} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(_links ${name} LINK_LIBRARIES)
  endif()
  set(_result)
  foreach(_link IN LISTS _links)
    if(_link IN_LIST _layers)
      morvik_layer_links(${_link} _below)
      list(APPEND _result ${_link} ${_below})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES _result)
  set(${out} ${_result} PARENT_SCOPE)
endfunction()

function(morvik_check_include_layers)
  get_property(_layers GLOBAL PROPERTY MORVIK_LAYERS)
  set(_table "")
  foreach(_layer IN LISTS _layers)
    get_property(_folder GLOBAL PROPERTY MORVIK_LAYER_FOLDER_${_layer})
    morvik_layer_links(${_layer} _below)
    set(_allowed)
    foreach(_link IN LISTS _below)
      get_property(_link_folder GLOBAL PROPERTY MORVIK_LAYER_FOLDER_${_link})
      list(APPEND _allowed ${_link_folder})
    endforeach()
    string(JOIN " " _allowed_text ${_allowed})
    string(APPEND _table "${_folder}: ${_allowed_text}\n")
  endforeach()
  set(_file ${CMAKE_BINARY_DIR}/include_layers.txt)
  file(WRITE ${_file} "${_table}")
  add_test(NAME include_layers
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DLAYERS=${_file}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckIncludeLayers.cmake)
endfunction()

# How long ctest lets a test run before it counts as hung. A test's outcome never depends on
# it: it only ends a hang, and is long enough for the slowest test on a machine busy many
# times over (the suite passes with three busy loops per processor beside it).
set(MORVIK_TEST_TIMEOUT 3600)

# A test program of GoogleTest cases, run headless by ctest.
function(morvik_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    MORVIK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    MORVIK_PLUGIN_DIR="${MORVIK_PLUGIN_DIR}"
    VARNE_PLUGIN_PATH="${MORVIK_PLUGIN_DIR}/varne.so")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    TIMEOUT ${MORVIK_TEST_TIMEOUT})
  # Tests load the built plug-in.
  add_dependencies(${name} varne)
endfunction()
