// Undo benchmark. Fills the group list of a News Groups page with generated names (default
// 1,000,000 of 10 to 60 characters), then measures, with the window's own controller:
//   - one deletion (the list is remembered for Undo first, then changed): time, and the resident
//     memory it leaves behind (the remembered list),
//   - one Undo (the remembered list goes back into the model, one reset),
//   - a list replaced as a whole (a download starting): remembering costs no copy,
//   - ten deletions in a row: the memory ten Undo steps hold (resident growth, and the bytes the
//     history itself holds).
// As the reference, a plain copy of the same names (what a remembered list would cost if it were
// copied) is timed and measured in the same run.
//
//   build/bench/bin/bench_undo [groups]

#include "groups/GroupListHistory.h"
#include "groups/GroupListModel.h"
#include "groups/GroupNames.h"
#include "ui/GroupListController.h"
#include "ui/GroupListView.h"
#include "ui/GroupsPage.h"

#include "../ProcStatus.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QRandomGenerator>

#include <cstdio>
#include <functional>

using namespace Qt::Literals::StringLiterals;
using namespace Quorvane;

namespace {

GroupNames generatedNames(qsizetype count)
{
    static const char *const roots[] = {"alt", "comp", "sci", "rec", "soc", "misc", "news", "talk", "de", "fr"};
    QRandomGenerator random(2024);
    GroupNames names;
    names.reserve(count, count * 36);
    QByteArray name;
    for (qsizetype i = 0; i < count; ++i) {
        name = roots[random.bounded(10)];
        const int length = 10 + int(random.bounded(51));
        while (name.size() < length) {
            name += '.';
            name += QByteArray::number(quint64(random.generate()), 36);
        }
        name.truncate(length);
        names.append(name);
    }
    return names;
}

long rssKiB()
{
    return QuorvaneBench::procStatusKiB("VmRSS");
}

/** Runs @p step once and prints its wall time and the change in resident memory. */
void measure(const char *what, const std::function<void()> &step)
{
    const long before = rssKiB();
    QElapsedTimer timer;
    timer.start();
    step();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const long after = rssKiB();
    std::printf("%-52s %9.2f ms   %+9.1f MB resident\n", what, ms, double(after - before) / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype count = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;

    GroupsPage page;
    GroupListController controller(page);
    GroupListModel *model = controller.model();
    const auto selectRow = [&page, model](int row) {
        page.list()->selectionModel()->select(model->index(row, 0), QItemSelectionModel::ClearAndSelect);
    };

    GroupNames names = generatedNames(count);
    std::printf("%lld groups, %.1f MB of names and offsets\n", static_cast<long long>(names.count()),
                double(names.memoryUsed()) / (1024.0 * 1024.0));
    model->replaceAll(std::move(names));
    page.setCountText(u"%1 Groups:"_s.arg(count));

    GroupNames copy;
    measure("reference: a plain copy of the whole list", [&] {
        copy = [&] {
            GroupNames deep;
            deep.append(model->names());
            return deep;
        }();
    });
    measure("reference: dropping that copy", [&] { copy = GroupNames(); });

    selectRow(int(count / 2));
    measure("delete one group (list remembered, then changed)", [&] { controller.deleteSelected(); });
    measure("undo that deletion", [&] { controller.undo(); });
    measure("download starts (list remembered, then emptied)", [&] { controller.clearList(); });
    measure("undo: the list before the download is back", [&] { controller.undo(); });

    const long beforeTen = rssKiB();
    for (int i = 0; i < 10; ++i) {
        selectRow(int(count / 3) + i);
        controller.deleteSelected();
    }
    std::printf("%-52s %9s      %+9.1f MB resident, %lld bytes in the history\n", "ten deletions: ten Undo steps held",
                "", double(rssKiB() - beforeTen) / 1024.0, static_cast<long long>(controller.history().memoryUsed()));
    measure("ten undos in a row", [&] {
        for (int i = 0; i < 10; ++i)
            controller.undo();
    });
    std::printf("%-52s %lld groups\n", "list after ten undos", static_cast<long long>(model->count()));
    return 0;
}
