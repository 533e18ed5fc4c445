# Debian packages with cpack -G DEB: the install component Runtime as
# com-tolvane-exam (the plug-in, the reference provider and host), Devel as
# com-tolvane-exam-dev (headers, the CMake package, pkg-config, the data
# packet library). Under /usr, with dependencies from dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME com-tolvane-exam)
set(CPACK_PACKAGE_VENDOR "Tolvane")
set(CPACK_PACKAGE_CONTACT "com_Tolvane_Exam developers <com-tolvane-exam@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_COMPONENTS_ALL Runtime Devel)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME com-tolvane-exam)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
# CPack puts the package summary first, as the synopsis of both.
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "The picker plug-in libcom_Tolvane_Exam.so, the reference service provider on SQLite or PostgreSQL and the reference host varn-host.")
# The SQL drivers are Qt plug-ins, which dpkg-shlibdeps cannot see.
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_DEBIAN_RUNTIME_PACKAGE_RECOMMENDS "fonts-arphic-uming, libqt6sql6-psql")

set(CPACK_DEBIAN_DEVEL_PACKAGE_NAME com-tolvane-exam-dev)
set(CPACK_DEBIAN_DEVEL_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVEL_DESCRIPTION "Development files: the interface a Varn host service provider implements, the services' names, the version header and the data packet writer, as the CMake package Varn and the pkg-config module varn.")
set(CPACK_DEBIAN_DEVEL_PACKAGE_DEPENDS "qt6-base-dev (>= ${VARN_QT_MIN_VERSION})")

include(CPack)
