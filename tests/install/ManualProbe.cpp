// Prints where the program looks for its manual when it sits in this executable's folder.
// The install test copies it into an installed bin/ folder and into a portable folder.
#include "app/DataFolder.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream(stdout) << Quorvane::DataFolder::manualFile() << '\n';
    return 0;
}
