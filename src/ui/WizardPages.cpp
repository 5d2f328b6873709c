/*
 * Builds the six wizard tabs, one function per page, each making its widgets, putting them in
 * layouts and giving them a caption or start text. The helpers named(), label() and button() make
 * a child widget and set its objectName in one call. The page functions return only the page, so a
 * control's objectName is the one handle code outside has on it. No signals are connected here,
 * and the pages keep no state of their own. buildWizardPages() makes the pages with no parent and
 * hands each to the tab widget.
 */
#include "WizardPages.h"

#include "AppIcon.h"
#include "GroupListView.h"
#include "IndicatorLight.h"
#include "app/ProductInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// The widget is made with its parent, so deleting the page deletes it too; the objectName is set
// before it goes into any layout.
template <class W> W *named(const QString &name, QWidget *parent)
{
    auto *w = new W(parent);
    w->setObjectName(name);
    return w;
}

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = named<QLabel>(name, parent);
    l->setText(text);
    return l;
}

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *b = named<QPushButton>(name, parent);
    b->setText(text);
    return b;
}

/** Ties a field to its label: the label's access key focuses the field, and assistive technology
 *  finds the field under the label's caption without its trailing colon. */
void labelField(QLabel *l, QWidget *field)
{
    // The caption comes from the label's text. For example, "Account Name:" gives "Account Name",
    // and "&Port" gives "Port".
    l->setBuddy(field);
    QString name = l->text();
    name.remove(u'&');
    name = name.trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    // Trimmed again because a space before the colon, as in "Port :", is still there after chop().
    field->setAccessibleName(name.trimmed());
}

QFont verdana(QFont base)
{
    // setFamilies() takes a list in order of preference, so "DejaVu Sans" is used where Verdana is
    // not installed. The base font is taken by value, so its size and weight are kept.
    base.setFamilies({u"Verdana"_s, u"DejaVu Sans"_s});
    return base;
}

void makeBold(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

QWidget *welcomePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *picture = named<QLabel>(u"picture"_s, page);
    picture->setPixmap(appIconPixmap(96));
    picture->setAlignment(Qt::AlignCenter);
    // A label that shows only a pixmap has no text to read out, so it is given the product title
    // as its accessible name.
    picture->setAccessibleName(Product::applicationTitle());
    auto *welcome = named<QLabel>(u"Label6"_s, page);
    QFont f = welcome->font();
    f.setPointSize(12);
    f.setBold(true);
    welcome->setFont(f);
    welcome->setAlignment(Qt::AlignCenter);
    welcome->setWordWrap(true);
    // The stretches of 1 above and 2 below split the spare height one third to two thirds, which
    // puts the picture and the text above the middle of the page.
    layout->addStretch(1);
    layout->addWidget(picture);
    layout->addSpacing(12);
    layout->addWidget(welcome);
    layout->addStretch(2);
    return page;
}

QWidget *serverPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *lblserver = label(u"lblserver"_s, u"Choose a Server from the list"_s, page);
    auto *cboserver = named<QComboBox>(u"cboserver"_s, page);
    cboserver->setEditable(false);
    // With AdjustToMinimumContentsLengthWithIcon and a minimum of 20 characters, the combo's width
    // is set by that length and not by its longest server name.
    cboserver->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboserver->setMinimumContentsLength(20);
    labelField(lblserver, cboserver);

    auto *lblport = label(u"lblport"_s, u"Port"_s, page);
    auto *txtport = named<QLineEdit>(u"txtport"_s, page);
    // The port field starts at 119 and is capped at 60 pixels wide because it only ever holds a
    // short number.
    txtport->setText(u"119"_s);
    txtport->setMaximumWidth(60);
    labelField(lblport, txtport);

    auto *lblsecurity = label(u"lblsecurity"_s, u"Security"_s, page);
    auto *cbosecurity = named<QComboBox>(u"cbosecurity"_s, page);
    // The order of these items sets their indexes: 0 is None, 1 is TLS and 2 is STARTTLS.
    cbosecurity->addItems({u"None"_s, u"TLS"_s, u"STARTTLS"_s});
    labelField(lblsecurity, cbosecurity);

    // The captions go in row 0 and their fields in row 1 directly below, in columns 0 to 2.
    grid->addWidget(lblserver, 0, 0);
    grid->addWidget(lblport, 0, 1);
    grid->addWidget(lblsecurity, 0, 2);
    grid->addWidget(cboserver, 1, 0);
    grid->addWidget(txtport, 1, 1);
    grid->addWidget(cbosecurity, 1, 2);

    auto *frame = named<QGroupBox>(u"fralogin"_s, page);
    frame->setTitle(u"Server requires me to log in"_s);
    auto *fgrid = new QGridLayout(frame);
    auto *lbluser = label(u"lbluser"_s, u"Account Name:"_s, frame);
    auto *txtuser = named<QLineEdit>(u"txtuser"_s, frame);
    labelField(lbluser, txtuser);
    auto *lblpass = label(u"lblpass"_s, u"Password:"_s, frame);
    auto *txtpass = named<QLineEdit>(u"txtpass"_s, frame);
    txtpass->setEchoMode(QLineEdit::Password);
    labelField(lblpass, txtpass);
    auto *chklogin = named<QCheckBox>(u"chklogin"_s, frame);
    chklogin->setText(u"This server requires me to log on"_s);
    auto *cmdsave = button(u"cmdsave"_s, u"Apply"_s, frame);
    // Apply starts out disabled and is never enabled anywhere in this code.
    cmdsave->setEnabled(false);
    fgrid->addWidget(lbluser, 0, 0);
    fgrid->addWidget(lblpass, 0, 1);
    fgrid->addWidget(txtuser, 1, 0);
    fgrid->addWidget(txtpass, 1, 1);
    fgrid->addWidget(chklogin, 2, 0);
    fgrid->addWidget(cmdsave, 2, 1, Qt::AlignRight);
    // The login box spans the three field columns in row 2. Row 3 takes all the spare height, so
    // the rows above keep their natural size.
    grid->addWidget(frame, 2, 0, 1, 3);
    grid->setRowStretch(3, 1);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(button(u"cmdconnect"_s, u"Connect"_s, page));
    buttons->addWidget(button(u"cmddisconnect"_s, u"Disconnect"_s, page));
    buttons->addWidget(button(u"cmdserveradd"_s, u"Add Server"_s, page));
    buttons->addWidget(button(u"cmdServerDelete"_s, u"Delete Server"_s, page));
    buttons->addStretch(1);
    // The button column sits beside the whole page, in column 3 across rows 0 to 3. Its trailing
    // stretch keeps the buttons together at the top.
    grid->addLayout(buttons, 0, 3, 4, 1);
    return page;
}

QWidget *groupsPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);

    auto *frame = named<QFrame>(u"fragroups"_s, page);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(2, 2, 2, 2);
    // The list view has no objectName. It can still be found through its parent frame, which is
    // named "fragroups".
    frameLayout->addWidget(new GroupListView(frame));
    // The list takes rows 0 to 4 and columns 0 and 1. The buttons fill column 2, and the stretch
    // on row 4 gives the spare height to the list.
    grid->addWidget(frame, 0, 0, 5, 2);

    grid->addWidget(button(u"cmdgetgroups"_s, u"Download News Groups"_s, page), 0, 2);
    grid->addWidget(button(u"cmdopenlist"_s, u"Open List"_s, page), 1, 2);
    grid->addWidget(button(u"cmdsavelist"_s, u"Save List"_s, page), 2, 2);
    grid->addWidget(button(u"cmdfilter"_s, u"Filter Groups"_s, page), 3, 2);
    grid->setRowStretch(4, 1);

    auto *count = named<QLabel>(u"Label2"_s, page);
    auto *options = named<QLabel>(u"lbloptions"_s, page);
    options->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(count, 5, 0);
    grid->addWidget(options, 5, 1);
    // The two columns get equal stretch, so the two labels in row 5 split the width under the list
    // evenly; the options label is right-aligned in its half.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    return page;
}

QWidget *userPage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *frame = named<QGroupBox>(u"frasender"_s, page);
    frame->setTitle(u"Sender Details"_s);
    auto *grid = new QGridLayout(frame);
    auto *lblfrom = label(u"lblfrom"_s, u"Sender Name:"_s, frame);
    auto *txtfrom = named<QLineEdit>(u"txtfrom"_s, frame);
    labelField(lblfrom, txtfrom);
    auto *lblemail = label(u"lblemail"_s, u"Sender Email Address:"_s, frame);
    auto *txtemail = named<QLineEdit>(u"txtemail"_s, frame);
    labelField(lblemail, txtemail);
    grid->addWidget(lblfrom, 0, 0);
    grid->addWidget(txtfrom, 0, 1);
    grid->addWidget(lblemail, 1, 0);
    grid->addWidget(txtemail, 1, 1);
    layout->addWidget(frame);
    layout->addStretch(1);
    return page;
}

QWidget *messagePage()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *lblsubject = label(u"Label3"_s, u"Subject:"_s, page);
    auto *txtsubject = named<QLineEdit>(u"txtsubject"_s, page);
    txtsubject->setFont(verdana(txtsubject->font()));
    labelField(lblsubject, txtsubject);
    auto *lblbody = label(u"Label4"_s, u"Message:"_s, page);
    auto *txtbody = named<QPlainTextEdit>(u"txtbody"_s, page);
    txtbody->setFont(verdana(txtbody->font()));
    // With no wrapping and both scroll bars always shown, each line stays exactly as typed, and
    // long lines scroll sideways.
    txtbody->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtbody->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtbody->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves the focus to the next control instead of putting a tab character into the text.
    txtbody->setTabChangesFocus(true);
    labelField(lblbody, txtbody);
    layout->addWidget(lblsubject);
    layout->addWidget(txtsubject);
    layout->addWidget(lblbody);
    // The stretch factor of 1 gives the body all the height the other three widgets leave free.
    layout->addWidget(txtbody, 1);
    return page;
}

QWidget *postPage()
{
    auto *page = new QWidget;
    auto *outer = new QVBoxLayout(page);
    auto *frame = named<QFrame>(u"frapost"_s, page);
    frame->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(frame);
    auto *title = label(u"Label1"_s, u"Press The Button To Post Your Articles."_s, frame);
    auto *interval = named<QLabel>(u"Label5"_s, frame);
    // The same bold font and centring are applied to both labels.
    for (QLabel *l : {title, interval}) {
        makeBold(l);
        l->setAlignment(Qt::AlignCenter);
    }
    auto *slider = named<QSlider>(u"sliderpost"_s, frame);
    slider->setOrientation(Qt::Horizontal);
    // The slider runs from 3 to 60 and starts at 3. Arrow keys move it by 1 and Page Up/Down by 5.
    slider->setRange(3, 60);
    slider->setValue(3);
    slider->setSingleStep(1);
    slider->setPageStep(5);
    slider->setTickPosition(QSlider::TicksBelow);
    // Ticks are drawn every 3 steps from the minimum: at 3, 6, and so on up to 60, which is 20
    // ticks.
    slider->setTickInterval(3);
    slider->setAccessibleName(u"Seconds between posts"_s);
    auto *post = button(u"cmdpost"_s, u"Post To Selected Groups."_s, frame);
    // Equal stretches above and below centre the controls vertically inside the frame.
    layout->addStretch(1);
    layout->addWidget(title);
    layout->addWidget(interval);
    layout->addWidget(slider);
    layout->addWidget(post, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    outer->addWidget(frame);
    return page;
}

} // namespace

void buildWizardPages(QTabWidget *tabs)
{
    // addTab() reparents each page into the tab widget. The order fixes the tab indexes, from 0
    // for Welcome to 5 for Post Message.
    tabs->addTab(welcomePage(), u"Welcome"_s);
    tabs->addTab(serverPage(), u"News Server"_s);
    tabs->addTab(groupsPage(), u"News Groups"_s);
    tabs->addTab(userPage(), u"User Information"_s);
    tabs->addTab(messagePage(), u"Message"_s);
    tabs->addTab(postPage(), u"Post Message"_s);
}

} // namespace Quorvane
