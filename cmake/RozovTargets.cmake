# One static library per source folder: every .cpp/.h below the folder belongs to it,
# so adding a form, writer or report needs no edit here. A subfolder that is a library of its own (a
# headless part kept from the widgets, or the widgets kept from a headless part) is left out by EXCLUDE.
function(rozov_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.cpp$|\\.h$")
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(NOT cpp)
    # A folder whose code has not arrived yet.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/platform)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/src/platform)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# An empty program holding every object of the library, linked with only what the library declares: a
# symbol it uses from anything else (a widget, a dialog) fails the build.
function(rozov_link_check library)
  if(CMAKE_VERSION VERSION_LESS 3.24)
    message(STATUS "${library}: link check needs CMake 3.24")
    return()
  endif()
  set(main ${CMAKE_CURRENT_BINARY_DIR}/${library}_link_check.cpp)
  file(CONFIGURE OUTPUT ${main} CONTENT "int main() { return 0; }\n")
  add_executable(${library}_link_check ${main})
  target_link_libraries(${library}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
endfunction()

# One test executable per tst_*.cpp of the calling folder, each registered with CTest.
function(rozov_tests)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(source IN LISTS tests)
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE rozov_testsupport Qt6::Test ${ARG_DEPS})
    if(TARGET rozov_tsan_support)
      target_link_libraries(${name} PRIVATE rozov_tsan_support)
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;ROZOV_TEST_DB_DIR=${PROJECT_BINARY_DIR}/db"
      TIMEOUT 600)
  endforeach()
endfunction()
