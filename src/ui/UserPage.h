#pragma once

#include <QWidget>

class QLineEdit;

namespace Quorvane {

/**
 * @short The "User Information" page: the sender's name (txtfrom) and address (txtemail).
 *
 * Emits senderEdited() when either field loses the keyboard focus, so the owner can keep what was
 * typed. Its own watch on the fields ends with the page.
 */
class UserPage : public QWidget
{
    Q_OBJECT

public:
    explicit UserPage(QWidget *parent = nullptr);
    ~UserPage() override;

    QString senderName() const;
    QString senderEmail() const;
    void setSender(const QString &name, const QString &email);
    void focusFirstField();

signals:
    void senderNameEdited(const QString &name);
    void senderEmailEdited(const QString &email);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_from;
    QLineEdit *m_email;
};

} // namespace Quorvane
