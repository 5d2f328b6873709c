# Faster compiles; both are on unless turned off, and neither changes what is built.
#   QUORVANE_PRECOMPILE_HEADERS  the Qt and standard headers most sources include are parsed once per
#       build: one precompiled header shared by the libraries without widgets, one for the window
#       library, one shared by every test program (quorvane_add_library and quorvane_add_test use
#       them). A target with compile options of its own that a shared header cannot serve turns them
#       off with set_target_properties(NAME PROPERTIES DISABLE_PRECOMPILE_HEADERS ON).
#   QUORVANE_UNITY_BUILD  each library compiles its sources in batches, one compiler run per batch.
#       A source whose file-local names clash with another's in the same library (the compiler
#       says "redefinition of ... {anonymous}::NAME") is left out of the batches: list it in
#       QUORVANE_UNITY_SKIP below.
option(QUORVANE_PRECOMPILE_HEADERS "Precompile the Qt headers most sources include" ON)
option(QUORVANE_UNITY_BUILD "Compile each library's sources in batches" ON)

# Sources compiled on their own in a unity build (paths from the top of the tree).
set(QUORVANE_UNITY_SKIP
  src/groups/GroupDescriptions.cpp)

# What the sources include most (counted over src/ and tests/).
set(QUORVANE_PCH_CORE
  <QByteArray> <QByteArrayView> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
  <QPointer> <QString> <QStringList> <QTimer>
  <algorithm> <functional> <memory> <optional> <utility> <vector>)
set(QUORVANE_PCH_WIDGETS ${QUORVANE_PCH_CORE}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout> <QLabel> <QLineEdit>
  <QMessageBox> <QPushButton> <QVBoxLayout> <QWidget>)
set(QUORVANE_PCH_TEST ${QUORVANE_PCH_WIDGETS} <QSignalSpy> <QTest>)

# quorvane_pch_carrier(<name> <STATIC|EXECUTABLE> <headers> <libraries...>): a target that only
# precompiles <headers> with the usage requirements of <libraries>, for others to reuse. A reusing
# target must be of the same kind (position-independent code differs between the two) and may add
# compile definitions but not change those the carrier has.
function(quorvane_pch_carrier name kind headers)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  if(kind STREQUAL "EXECUTABLE")
    file(CONFIGURE OUTPUT ${source} CONTENT "int main() { return 0; }\n")
    add_executable(${name} EXCLUDE_FROM_ALL ${source})
  else()
    file(CONFIGURE OUTPUT ${source} CONTENT "// Only the precompiled header of this target is used.\n")
    add_library(${name} STATIC EXCLUDE_FROM_ALL ${source})
  endif()
  target_link_libraries(${name} PRIVATE ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  target_precompile_headers(${name} PRIVATE ${headers})
endfunction()

# quorvane_use_pch(<target> <carrier>): <target> reuses the precompiled header of <carrier>.
function(quorvane_use_pch target carrier)
  if(QUORVANE_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${carrier})
  endif()
endfunction()
