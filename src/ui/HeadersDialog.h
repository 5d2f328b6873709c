#pragma once

#include "posting/PostInputs.h"

#include <QDialog>

class QCheckBox;
class QDateTimeEdit;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Quorvane {

/**
 * @short The "Headers and Signature" dialog (frmheaders) of the Message page.
 *
 * Edits the article's ArticleHeaders: the signature (txtsignature; "From a file…", cmdsignaturefile,
 * puts a text file's text in it), Organization (txtorganization), Reply-To (txtreplyto), Expires
 * (chkexpires turns the date picker dtexpires on), further headers as "Name: value" lines
 * (txtheaders) and "Ask archives not to keep this article" (chknoarchive). A further header or a
 * Reply-To that cannot be used shows its refusal at once (lblheadersproblem, lblreplytoproblem) and
 * keeps OK greyed; a signature of
 * more than four lines shows the hint (lblsignaturehint). The dialog is kept apart from the page so
 * the page stays readable at large font sizes, and what is set shows on the page in one line.
 */
class HeadersDialog : public QDialog
{
    Q_OBJECT

public:
    explicit HeadersDialog(const ArticleHeaders &headers, QWidget *parent = nullptr);

    /** The headers as the fields give them; further header lines that cannot be used are left out. */
    ArticleHeaders headers() const;
    /** Puts the text of the file @p path in the signature field; false (and a box saying why) when it cannot. */
    bool loadSignature(const QString &path);

private:
    void chooseSignatureFile();
    void checkFields();

    QPlainTextEdit *m_signature;
    QLabel *m_signatureHint;
    QLineEdit *m_organization;
    QLineEdit *m_replyTo;
    QLabel *m_replyToProblem;
    QCheckBox *m_expiresOn;
    QDateTimeEdit *m_expires;
    QPlainTextEdit *m_extra;
    QLabel *m_extraProblem;
    QCheckBox *m_noArchive;
    QDialogButtonBox *m_buttons;
};

/** The line the Message page shows for @p headers: what is set ("Signature, Organization, …"), or that nothing is. */
QString headersSummary(const ArticleHeaders &headers);

} // namespace Quorvane
