/*
 * Edits an ArticleHeaders value. The constructor fills the fields from the given headers, and
 * headers() reads them back. checkFields runs on every change to the signature, further headers or
 * Reply-To. It shows or hides the hint and refusal labels, and enables OK only while the further
 * header lines parse and Reply-To has no problem. Parsing, line formatting and the hint texts come
 * from HeaderFields; the dialog only displays their results. A signature file is picked in a
 * non-blocking file dialog and read by loadSignature, and headersSummary turns the same fields
 * into the Message page's one-line text.
 */
#include "HeadersDialog.h"

#include "MessageBoxes.h"
#include "PageParts.h"

#include "posting/HeaderFields.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

namespace {

/** The longest signature file the dialog reads, as on the command line. */
constexpr qint64 MaxSignatureFileBytes = qint64(64) << 10;

// Sized for exactly the given number of text lines: line spacing times lines, plus both frame
// widths and 8 pixels; with spacing 16, frame 1 and 4 lines that is 64 + 2 + 8 = 74 pixels.
QPlainTextEdit *textField(const QString &name, QWidget *parent, int lines)
{
    auto *field = namedWidget<QPlainTextEdit>(name, parent);
    // Tab moves to the next field instead of putting a tab character into the text.
    field->setTabChangesFocus(true);
    field->setLineWrapMode(QPlainTextEdit::NoWrap);
    field->setFont(verdanaFont(field->font()));
    field->setFixedHeight(field->fontMetrics().lineSpacing() * lines + 2 * field->frameWidth() + 8);
    return field;
}

/** A label for a hint or a refusal under a field: wraps, hidden while empty. */
QLabel *hintLabel(const QString &name, QWidget *parent)
{
    auto *label = namedLabel(name, QString(), parent);
    label->setWordWrap(true);
    label->hide();
    return label;
}

void showHint(QLabel *label, const QString &text)
{
    label->setText(text);
    // Empty text hides the label, so a field without a problem takes no room in the layout.
    label->setVisible(!text.isEmpty());
}

} // namespace

HeadersDialog::HeadersDialog(const ArticleHeaders &headers, QWidget *parent)
    : QDialog(parent)
    , m_signature(textField(u"txtsignature"_s, this, 4))
    , m_signatureHint(hintLabel(u"lblsignaturehint"_s, this))
    , m_organization(namedWidget<QLineEdit>(u"txtorganization"_s, this))
    , m_replyTo(namedWidget<QLineEdit>(u"txtreplyto"_s, this))
    , m_replyToProblem(hintLabel(u"lblreplytoproblem"_s, this))
    , m_expiresOn(namedWidget<QCheckBox>(u"chkexpires"_s, this))
    , m_expires(namedWidget<QDateTimeEdit>(u"dtexpires"_s, this))
    , m_extra(textField(u"txtheaders"_s, this, 3))
    , m_extraProblem(hintLabel(u"lblheadersproblem"_s, this))
    , m_noArchive(namedWidget<QCheckBox>(u"chknoarchive"_s, this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(u"frmheaders"_s);
    setWindowTitle(tr("Headers and Signature"));
    setModal(true);

    auto *lblsignature = namedLabel(u"lblsignature"_s, tr("Si&gnature (after a line \"-- \"):"), this);
    labelField(lblsignature, m_signature);
    auto *fromFile = namedButton(u"cmdsignaturefile"_s, tr("From a &file…"), this);
    auto *signatureRow = new QHBoxLayout;
    signatureRow->addWidget(lblsignature, 1);
    signatureRow->addWidget(fromFile);

    auto *form = new QFormLayout;
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    auto *lblorganization = namedLabel(u"lblorganization"_s, tr("&Organization:"), this);
    labelField(lblorganization, m_organization);
    form->addRow(lblorganization, m_organization);
    auto *lblreplyto = namedLabel(u"lblreplyto"_s, tr("&Reply-To:"), this);
    labelField(lblreplyto, m_replyTo);
    m_replyTo->setPlaceholderText(tr("an address, or Name <address>"));
    form->addRow(lblreplyto, m_replyTo);
    form->addRow(m_replyToProblem);
    m_expiresOn->setText(tr("&Expires:"));
    m_expires->setCalendarPopup(true);
    m_expires->setDisplayFormat(u"yyyy-MM-dd HH:mm"_s);
    m_expires->setAccessibleName(tr("Expires"));
    form->addRow(m_expiresOn, m_expires);

    auto *lblheaders = namedLabel(u"lblheaders"_s, tr("F&urther headers, one \"Name: value\" a line:"), this);
    labelField(lblheaders, m_extra);
    m_noArchive->setText(tr("Ask &archives not to keep this article"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(signatureRow);
    layout->addWidget(m_signature);
    layout->addWidget(m_signatureHint);
    layout->addLayout(form);
    layout->addWidget(lblheaders);
    layout->addWidget(m_extra);
    layout->addWidget(m_extraProblem);
    layout->addWidget(m_noArchive);
    layout->addStretch();
    layout->addWidget(m_buttons);
    // Wide enough for a header line and the hints beside the fields' captions.
    setMinimumWidth(fontMetrics().averageCharWidth() * 60);

    m_signature->setPlainText(headers.signature);
    m_organization->setText(headers.organization);
    m_replyTo->setText(headers.replyTo);
    const QDateTime now = QDateTime::currentDateTime();
    m_expiresOn->setChecked(headers.expires.isValid());
    // Without a stored expiry the picker starts 30 days from now and stays greyed until the box is
    // ticked; a stored expiry is shown in local time.
    m_expires->setDateTime(headers.expires.isValid() ? headers.expires.toLocalTime() : now.addDays(30));
    m_expires->setEnabled(headers.expires.isValid());
    m_extra->setPlainText(HeaderFields::lines(headers.extra));
    m_noArchive->setChecked(headers.noArchive);

    // headers() reads the date only while this box is ticked, so a greyed picker's value is never
    // used.
    connect(m_expiresOn, &QCheckBox::toggled, m_expires, &QWidget::setEnabled);
    connect(fromFile, &QPushButton::clicked, this, &HeadersDialog::chooseSignatureFile);
    connect(m_signature, &QPlainTextEdit::textChanged, this, &HeadersDialog::checkFields);
    connect(m_extra, &QPlainTextEdit::textChanged, this, &HeadersDialog::checkFields);
    connect(m_replyTo, &QLineEdit::textChanged, this, &HeadersDialog::checkFields);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Run once so the hints and the OK button match the starting values before any edit.
    checkFields();
}

ArticleHeaders HeadersDialog::headers() const
{
    ArticleHeaders headers;
    headers.signature = m_signature->toPlainText();
    // Organization and Reply-To are trimmed, but the signature is kept exactly as typed.
    headers.organization = m_organization->text().trimmed();
    headers.replyTo = m_replyTo->text().trimmed();
    if (m_expiresOn->isChecked())
        headers.expires = m_expires->dateTime();
    // Lines that do not parse give an empty list, not the part that did parse.
    headers.extra = HeaderFields::parseLines(m_extra->toPlainText()).value_or(QList<HeaderField>());
    headers.noArchive = m_noArchive->isChecked();
    return headers;
}

void HeadersDialog::checkFields()
{
    showHint(m_signatureHint, HeaderFields::signatureHint(m_signature->toPlainText()));
    const Result<QList<HeaderField>> extra = HeaderFields::parseLines(m_extra->toPlainText());
    // The refusal text comes from the failed parse; a successful parse clears the label.
    showHint(m_extraProblem, extra ? QString() : extra.errorString());
    const QString replyTo = HeaderFields::replyToProblem(m_replyTo->text());
    showHint(m_replyToProblem, replyTo);
    // A long signature only shows a hint and never greys OK, unlike bad further headers or a
    // Reply-To problem.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(extra.ok() && replyTo.isEmpty());
}

void HeadersDialog::chooseSignatureFile()
{
    auto *dialog = new QFileDialog(this, tr("Signature from a File"));
    // The file dialog deletes itself when closed, and open() does not block; the chosen path
    // arrives through fileSelected.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) { loadSignature(path); });
    dialog->open();
}

bool HeadersDialog::loadSignature(const QString &path)
{
    QFile file(path);
    QString problem;
    QByteArray bytes;
    if (!file.open(QIODevice::ReadOnly))
        problem = file.errorString();
    else if ((bytes = file.read(MaxSignatureFileBytes + 1)).size() > MaxSignatureFileBytes)
        problem = tr("it is larger than %1 KiB, more than any signature.").arg(MaxSignatureFileBytes >> 10);
    else if (bytes.contains('\0'))
        problem = tr("it holds a NUL byte (is it a binary file?).");
    if (!problem.isEmpty()) {
        showMessage(this, QMessageBox::Information, {},
                    tr("The signature cannot be read from %1: %2").arg(path, problem));
        return false;
    }
    // The bytes are taken as UTF-8; setting the text fires textChanged, so checkFields updates the
    // hint.
    m_signature->setPlainText(QString::fromUtf8(bytes));
    return true;
}

QString headersSummary(const ArticleHeaders &headers)
{
    QStringList set;
    // The signature counts as set only when HeaderFields' trimmed form of it is not empty.
    if (!HeaderFields::trimmedSignature(headers.signature).isEmpty())
        set.append(QCoreApplication::translate("HeadersDialog", "Signature"));
    if (!headers.organization.isEmpty())
        set.append(QCoreApplication::translate("HeadersDialog", "Organization"));
    if (!headers.replyTo.isEmpty())
        set.append(QCoreApplication::translate("HeadersDialog", "Reply-To"));
    if (headers.expires.isValid())
        set.append(QCoreApplication::translate("HeadersDialog", "Expires %1")
                       .arg(QLocale().toString(headers.expires.toLocalTime(), QLocale::ShortFormat)));
    if (headers.noArchive)
        set.append(QCoreApplication::translate("HeadersDialog", "Archive: no"));
    if (!headers.extra.isEmpty())
        set.append(
            QCoreApplication::translate("HeadersDialog", "%n further header(s)", nullptr, int(headers.extra.size())));
    const QString text = set.isEmpty()
                             ? QCoreApplication::translate("HeadersDialog", "No signature or further headers.")
                             : set.join(u", "_s);
    const QString hint = HeaderFields::signatureHint(headers.signature);
    // The signature hint, when there is one, goes on a second line after the summary.
    return hint.isEmpty() ? text : text + u'\n' + hint;
}

} // namespace Quorvane
