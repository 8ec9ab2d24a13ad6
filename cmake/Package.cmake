# The CMake package through which a host finds the installed library.
include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Kavrel)
install(EXPORT KavrelTargets NAMESPACE Kavrel:: DESTINATION ${package_dir})
if(KAVREL_QT)
    install(EXPORT KavrelQtTargets NAMESPACE Kavrel:: DESTINATION ${package_dir})
endif()
configure_package_config_file(cmake/KavrelConfig.cmake.in KavrelConfig.cmake
                              INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(KavrelConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/KavrelConfig.cmake
              ${PROJECT_BINARY_DIR}/KavrelConfigVersion.cmake
        DESTINATION ${package_dir})
