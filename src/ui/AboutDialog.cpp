/*
 * Builds the about dialog and wires its two actions. The address label hands the product URL to
 * the OpenAction, and the System Info button calls the SystemInfoStart function, showing a message
 * when that function is empty or returns false. The constructor without actions delegates to the
 * full one, passing a default OpenAction and a start function built over the system's key-value
 * source.
 */
#include "AboutDialog.h"

#include "MessageBoxes.h"

#include "AppIcon.h"
#include "LinkLabel.h"
#include "UiFonts.h"
#include "app/ProductInfo.h"
#include "platform/KeyValueSource.h"
#include "platform/SystemInfoLauncher.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

// The shared_ptr is captured by value, so the returned function keeps the source alive after this
// call. Each call builds a new SystemInfoLauncher over it and returns what start() reports.
AboutDialog::SystemInfoStart systemInfoFromSystem()
{
    std::shared_ptr<const KeyValueSource> source = SystemInfoLauncher::systemSource();
    return [source] { return SystemInfoLauncher(*source).start(); };
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : AboutDialog(OpenAction(), systemInfoFromSystem(), parent)
{
}

AboutDialog::AboutDialog(OpenAction openAction, SystemInfoStart startSystemInfo, QWidget *parent)
    : QDialog(parent)
    , m_openAction(std::move(openAction))
    , m_startSystemInfo(std::move(startSystemInfo))
{
    setObjectName(u"frmAbout"_s);
    setWindowTitle(tr("About %1").arg(Product::applicationTitle()));

    m_picIcon = new QLabel(this);
    m_picIcon->setObjectName(u"picIcon"_s);
    m_picIcon->setPixmap(appIconPixmap(48));
    m_picIcon->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    m_lblTitle = new QLabel(Product::versionTitle(), this);
    m_lblTitle->setObjectName(u"lblTitle"_s);
    QFont titleFont = m_lblTitle->font();
    titleFont.setBold(true);
    // Scales the inherited size by half again, so a 10-point font becomes a 15-point title.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    m_lblTitle->setFont(titleFont);

    m_lblDescription = new QLabel(Product::fileDescription(), this);
    m_lblDescription->setObjectName(u"lblDescription"_s);
    m_lblDescription->setWordWrap(true);

    auto *separator = new QFrame(this);
    separator->setObjectName(u"separator"_s);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    m_label1 = new LinkLabel(Product::webAddress(), this);
    m_label1->setObjectName(u"Label1"_s);
    QFont linkFont = verdanaFont();
    linkFont.setUnderline(true);
    m_label1->setFont(linkFont);
    connect(m_label1, &LinkLabel::clicked, this, &AboutDialog::openWebAddress);

    m_cmdOK = new QPushButton(tr("OK"), this);
    m_cmdOK->setObjectName(u"cmdOK"_s);
    // OK is the default button, so Enter accepts the dialog. The System Info button is kept from
    // becoming auto-default below, so Enter never starts the tool.
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    m_cmdSysInfo = new QPushButton(tr("&System Info..."), this);
    m_cmdSysInfo->setObjectName(u"cmdSysInfo"_s);
    m_cmdSysInfo->setAutoDefault(false);
    connect(m_cmdSysInfo, &QPushButton::clicked, this, &AboutDialog::startSysInfo);

    auto *top = new QGridLayout;
    // The icon spans both rows of column 0, and column 1 takes all the extra width, so the
    // description wraps beside the icon.
    top->addWidget(m_picIcon, 0, 0, 2, 1);
    top->addWidget(m_lblTitle, 0, 1);
    top->addWidget(m_lblDescription, 1, 1);
    top->setColumnStretch(1, 1);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdSysInfo);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_label1, 0, Qt::AlignBottom | Qt::AlignLeft);
    bottom->addStretch(1);
    bottom->addLayout(buttons);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(separator);
    layout->addLayout(bottom);
    setMinimumWidth(420);
}

QString AboutDialog::unavailableMessage()
{
    return tr("System Information Is Unavailable At This Time");
}

void AboutDialog::startSysInfo()
{
    // An empty function is treated the same as a start that returns false: both lead to the
    // unavailable message.
    if (m_startSystemInfo && m_startSystemInfo())
        return;
    openMessage(this, QMessageBox::NoIcon, Product::applicationTitle(), unavailableMessage());
}

void AboutDialog::openWebAddress()
{
    m_openAction.openUrl(QUrl(Product::webAddress()));
}

} // namespace Quorvane
