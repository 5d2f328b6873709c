#pragma once

#include <QWidget>

namespace Quorvane {

/** @short The "Welcome" page: the program's picture (picture) and its welcome text (Label6). */
class WelcomePage : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomePage(QWidget *parent = nullptr);
};

} // namespace Quorvane
