# What `cmake --install` puts under the prefix. The programs, modules and libraries stay together in lib/velmor,
# as they are in the build's bin/, because the programs look beside themselves for the modules, the function
# libraries and each other; bin/ holds links to the programs users start. The files shared by the programs go to
# share/velmor, and what the desktop needs to its usual places under share/. A first start of an installed program
# registers the modules named in lib/velmor/modules.list and copies the default data folder into the user's home
# (common/Installation.h).

set(VELMOR_INSTALL_FOLDER lib/velmor)
# The programs find their libraries beside themselves wherever the prefix is.
set(CMAKE_INSTALL_RPATH "$ORIGIN")

# velmor_install_programs(<target>...)
# Programs installed with their link in bin/.
function(velmor_install_programs)
    install(TARGETS ${ARGN} RUNTIME DESTINATION ${VELMOR_INSTALL_FOLDER})
    foreach(program IN LISTS ARGN)
        install(CODE "file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
            file(CREATE_LINK ../${VELMOR_INSTALL_FOLDER}/$<TARGET_FILE_NAME:${program}>
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/$<TARGET_FILE_NAME:${program}>\" SYMBOLIC)")
    endforeach()
endfunction()

# velmor_install_desktop_program(<target> <desktop entry> <icon>)
# A program users start from the desktop: installed with its entry and its icon. Side programs are declared here
# whether or not this tree builds them yet; their files go along once their targets exist.
function(velmor_install_desktop_program target entry icon)
    if(NOT TARGET ${target})
        return()
    endif()
    velmor_install_programs(${target})
    install(FILES ${entry} DESTINATION share/applications)
    install(FILES ${icon} DESTINATION share/icons/hicolor/scalable/apps)
endfunction()

# Called once at the end of the top-level list file, when every target is known.
function(velmor_install_everything)
    # With the stand-ins of a SCADA server and a controller, which the README gives users to debug the examples.
    velmor_install_programs(velmorc velmorrun velmorreg velmorengine velmorstation velmordis velmorfbd velmorload
        scada-peer velmor_controller_peer)
    set(desktop ${PROJECT_SOURCE_DIR}/data/desktop)
    foreach(program velmorstudio shelfdesk stationbase curvesheet)
        velmor_install_desktop_program(${program} ${desktop}/${program}.desktop ${desktop}/${program}.svg)
    endforeach()
    # The trend editor copies its document type from beside itself to the trend files it opens.
    if(TARGET curvesheet)
        install(FILES ${PROJECT_SOURCE_DIR}/curvesheet/tamo_db.dtd DESTINATION ${VELMOR_INSTALL_FOLDER})
    endif()

    get_property(modules GLOBAL PROPERTY VELMOR_INSTALLED_MODULES)
    install(TARGETS ${modules} platform_com VLTagMeta VelmorMessages sheetout
        LIBRARY DESTINATION ${VELMOR_INSTALL_FOLDER})
    set(names "")
    foreach(module IN LISTS modules)
        list(APPEND names $<TARGET_FILE_NAME:${module}>)
    endforeach()
    list(JOIN names "\n" lines)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/install/modules.list CONTENT "${lines}\n")
    install(FILES ${CMAKE_BINARY_DIR}/install/modules.list DESTINATION ${VELMOR_INSTALL_FOLDER})

    install(DIRECTORY ${CMAKE_BINARY_DIR}/data/Tamoplex DESTINATION share/velmor)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/share/velmor/help DESTINATION share/velmor)
    install(FILES ${desktop}/velmor.xml DESTINATION share/mime/packages)
endfunction()
