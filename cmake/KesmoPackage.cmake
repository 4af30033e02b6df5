# `cmake --install`: the three layer libraries, their public headers under
# include/kesmo/, the CMake package (another project finds it with
# find_package(kesmo) and links kesmo::util, kesmo::exchange, kesmo::dimension;
# it offers kesmo_add_command_test) and the licence in share/doc/kesmo, all in
# the component "development"; host/ adds kesmo-host in the component "host".
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KESMO_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/kesmo)
install(TARGETS kesmo_util kesmo_exchange kesmo_dimension EXPORT kesmoTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT development
  FILE_SET HEADERS DESTINATION ${CMAKE_INSTALL_INCLUDEDIR} COMPONENT development)
install(EXPORT kesmoTargets NAMESPACE kesmo:: DESTINATION ${KESMO_PACKAGE_DIR}
  COMPONENT development)

configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/kesmoConfig.cmake.in
  ${PROJECT_BINARY_DIR}/package/kesmoConfig.cmake INSTALL_DESTINATION ${KESMO_PACKAGE_DIR})
# Before 1.0 a minor version may change the interface.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/package/kesmoConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/package/kesmoConfig.cmake
  ${PROJECT_BINARY_DIR}/package/kesmoConfigVersion.cmake
  ${CMAKE_CURRENT_LIST_DIR}/KesmoCommandTest.cmake ${CMAKE_CURRENT_LIST_DIR}/KesmoRunCommandTest.cmake
  DESTINATION ${KESMO_PACKAGE_DIR} COMPONENT development)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
  COMPONENT development)
