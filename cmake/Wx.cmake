# wxWidgets as the interface target `wx` (CMake 3.25 has no imported target
# for it), plus GTK for the accessible-name helper. The Windows build finds
# the static wxWidgets of the cross-built prefix through its CMake package,
# since it has no wx-config.
if(WIN32)
  find_package(wxWidgets 3.2 CONFIG REQUIRED COMPONENTS webview core base)
  add_library(wx INTERFACE)
  target_link_libraries(wx INTERFACE wx::webview wx::core wx::base)
  return()
endif()
find_package(wxWidgets 3.2 REQUIRED COMPONENTS webview core base)
add_library(wx INTERFACE)
target_include_directories(wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(wx INTERFACE ${wxWidgets_LIBRARIES})
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
target_link_libraries(wx INTERFACE PkgConfig::GTK3)
