/*
 * Maps each Security value to the text stored for it; securityFromText() compares exactly against
 * the TLS and STARTTLS texts and falls back to None for anything else.
 */
#include "ServerProfile.h"

using namespace Qt::Literals::StringLiterals;

namespace Quorvane {

QString securityText(Security security)
{
    switch (security) {
    case Security::Tls:
        return u"TLS"_s;
    case Security::StartTls:
        return u"STARTTLS"_s;
    case Security::None:
        break;
    }
    return u"None"_s;
}

Security securityFromText(const QString &text)
{
    for (Security s : {Security::Tls, Security::StartTls}) {
        if (text == securityText(s))
            return s;
    }
    return Security::None;
}

} // namespace Quorvane
