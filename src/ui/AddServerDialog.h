#pragma once

#include "nntp/ConnectionSettings.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace Quorvane {

class LogonStore;

/**
 * @short The "Add New Server." dialog (frmaddserver): a server name, its port (txtport) and
 * security (cbosecurity: None, TLS or STARTTLS), and optional logon details.
 *
 * The port follows the security while it holds the usual port of the one before (119, or 563 for
 * TLS). OK stores, in the section of the typed server name, "Server" (when the name is not empty),
 * "Security" (when not None), "User" (when not empty) and "Password" in protected form (when not
 * empty), then emits serverAdded() with the name (empty or repeated names too) and closes. Cancel stores nothing. A
 * name that is empty addresses no section, so nothing is stored for it. Owns its child widgets only.
 */
class AddServerDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AddServerDialog(LogonStore &logons, QWidget *parent = nullptr);

    /** The port typed (the security's usual port when the field is empty). */
    QString port() const;
    Security security() const;

signals:
    /** OK was pressed: append @p name to the server list (it is not chosen). */
    void serverAdded(const QString &name);
    /** A password was typed but could not be stored, for want of a password key. */
    void passwordNotStored(const QString &name);

private:
    void accepted();

    LogonStore &m_logons;
    QLineEdit *m_server;
    QLineEdit *m_port;
    QComboBox *m_security;
    Security m_previousSecurity = Security::None;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace Quorvane
