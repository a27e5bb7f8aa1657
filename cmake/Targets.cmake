# A target is one call:
#
#   velmora_library(name [WIDGETS] SOURCES ... [DEPENDS ...] [PRIVATE_DEPENDS ...])   build/lib/libname.so
#   velmora_program(name [WIDGETS] SOURCES main.cpp DEPENDS ...)                      build/bin/name
#   velmora_test(name [WIDGETS] SOURCES ... [DEPENDS ...] [PROGRAMS ...])             build/tests/name
#   velmora_manual(file.pdf source.md)                                                build/bin/file.pdf
#
# SOURCES lists .cpp, .ui and .qrc files, and those headers with Q_OBJECT that have no .cpp of the same name.
# WIDGETS links Qt Widgets. PROGRAMS names the targets that a test starts or loads.

set(VELMORA_CORE_HEADERS
    <algorithm> <atomic> <chrono> <condition_variable> <deque> <functional> <map> <memory> <mutex> <optional> <set>
    <span> <thread> <unordered_map> <variant> <vector>
    <QCoreApplication> <QDateTime> <QDir> <QFile> <QHash> <QObject> <QString> <QStringList> <QTimer> <QVariant>)
set(VELMORA_WIDGETS_HEADERS
    <QAction> <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QDialogButtonBox> <QFormLayout>
    <QGroupBox> <QHeaderView> <QLabel> <QLineEdit> <QMenu> <QMessageBox> <QPainter> <QPushButton> <QTreeView>)

# One precompiled header, shared by every target of its kind.
function(_velmora_precompiled_header name)
    cmake_parse_arguments(arg "" "" "HEADERS;DEPENDS;OPTIONS" ${ARGN})
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/empty.cpp)
    target_precompile_headers(${name} PRIVATE ${VELMORA_CORE_HEADERS} ${arg_HEADERS})
    target_link_libraries(${name} PUBLIC Qt6::Core Threads::Threads ${arg_DEPENDS})
    target_compile_options(${name} PUBLIC ${arg_OPTIONS})
endfunction()

_velmora_precompiled_header(pch_core)
_velmora_precompiled_header(pch_widgets HEADERS ${VELMORA_WIDGETS_HEADERS} DEPENDS Qt6::Widgets)
# Optimizing test code takes longer than running it.
_velmora_precompiled_header(pch_test_core HEADERS <gmock/gmock.h> DEPENDS GTest::gmock OPTIONS -O0)
# <QTest> looks at whether Qt Network is linked, so every window test links it.
_velmora_precompiled_header(pch_test_widgets HEADERS ${VELMORA_WIDGETS_HEADERS} <QTest> <gmock/gmock.h>
    DEPENDS Qt6::Network Qt6::Widgets Qt6::Test GTest::gmock OPTIONS -O0)

function(_velmora_setup_target name header_prefix)
    cmake_parse_arguments(arg "WIDGETS" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS;PROGRAMS" ${ARGN})
    target_sources(${name} PRIVATE ${arg_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC Qt6::Core ${arg_DEPENDS} PRIVATE ${arg_PRIVATE_DEPENDS})
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON AUTOUIC ${arg_WIDGETS} DEFINE_SYMBOL "")
    if(arg_WIDGETS)
        target_link_libraries(${name} PUBLIC Qt6::Widgets)
        set(header ${header_prefix}_widgets)
    else()
        set(header ${header_prefix}_core)
    endif()
    target_link_libraries(${name} PRIVATE ${header})
    target_precompile_headers(${name} REUSE_FROM ${header})
    if(arg_PROGRAMS)
        add_dependencies(${name} ${arg_PROGRAMS})
    endif()
endfunction()

function(velmora_library name)
    add_library(${name} SHARED)
    _velmora_setup_target(${name} pch ${ARGN})
endfunction()

function(velmora_program name)
    add_executable(${name})
    _velmora_setup_target(${name} pch ${ARGN})
    add_dependencies(${name} vlm_data)
endfunction()

function(velmora_test name)
    add_executable(${name})
    _velmora_setup_target(${name} pch_test ${ARGN})
    if(WIDGETS IN_LIST ARGN)
        target_link_libraries(${name} PRIVATE vlm_test_main_widgets)
    else()
        target_link_libraries(${name} PRIVATE vlm_test_main_core)
    endif()
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    add_dependencies(${name} vlm_data)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 900)
endfunction()

function(velmora_manual pdf source)
    cmake_path(GET pdf STEM target)
    set(output ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${pdf})
    add_custom_command(OUTPUT ${output}
        COMMAND vlmmanual ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${output}
        DEPENDS vlmmanual ${source})
    add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
