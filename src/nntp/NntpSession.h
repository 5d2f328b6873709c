#pragma once

#include "nntp/Capabilities.h"
#include "nntp/CommandWire.h"
#include "nntp/ConnectionSettings.h"
#include "nntp/LineFramer.h"
#include "nntp/LogonSequence.h"
#include "nntp/Reply.h"
#include "nntp/ReplyWatchdog.h"
#include "nntp/TlsPeerInfo.h"

#include <QAbstractSocket>
#include <QByteArrayList>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <deque>
#include <utility>

namespace Quorvane {

class DeflateSocket;
class NntpSocket;

/**
 * One conversation with a news server, strictly in turn: it waits for the greeting before sending
 * anything, sends one command at a time and gives each reply to the command at the head of its
 * queue. It owns the socket it is given and the command queue; it reports everything through
 * signals that carry the server's Reply (its code and the line's bytes as received), so a controller
 * needs no other access; serverText() turns a line into text for the screen. The steps of the logon
 * are decided by a LogonSequence, the lines of the commands come from commandLine().
 *
 * Course of a connection: connectToServer() -> Connecting -> (TLS: TlsHandshake) -> Greeting ->
 * (STARTTLS: StartingTls -> TlsHandshake) -> (capabilities asked for: ReadingCapabilities) ->
 * (account given: Authenticating) -> (compression offered and wanted: Compressing) -> Ready. A list
 * read again after the logon (see LogonSequence) is read in the state Authenticating. list(),
 * post() and quit() may be called from Connecting on; they wait in the queue until Ready.
 * Every end of the connection leaves the state Closed and drops the queue.
 *
 * Every wait on the server has a time limit (replyTimeout(), 60 seconds unless set): connecting,
 * a TLS handshake, and each reply a command awaits. When the server sends nothing for that long,
 * the connection is ended and networkError() says so ("The server did not answer within 60
 * seconds."). Bytes arriving restart the wait, so a long LIST that keeps coming is not cut off.
 *
 * Compression (RFC 8054): when the settings ask for it and the channel is clear text (TLS is never
 * combined with it), the session reads CAPABILITIES after the greeting, and when the server lists
 * "COMPRESS DEFLATE" it sends "COMPRESS DEFLATE" once the logon is done (never before AUTHINFO, so
 * the password is never part of a compressed stream; a server that offers it only to those who have
 * logged on is asked for its list again after AUTHINFO). From the "206" reply on, both directions run
 * through raw deflate below the line framer; any other reply leaves the connection as it was. A
 * corrupt compressed stream ends the connection with protocolError().
 */
class NntpSession : public QObject
{
    Q_OBJECT

public:
    enum class State {
        Closed,
        Connecting,
        TlsHandshake,
        Greeting,
        StartingTls,
        ReadingCapabilities,
        Authenticating,
        Compressing,
        Ready,
        Quitting,
    };
    Q_ENUM(State)

    /** The socket's state in the four classes the status monitor shows. */
    enum class LinkStatus { Closed, Connecting, Connected, Other };
    Q_ENUM(LinkStatus)

    static constexpr std::chrono::milliseconds DefaultReplyTimeout = ReplyWatchdog::DefaultTimeout;
    /**
     * How long a connection without TLS to port 563 (the port of connections encrypted from the
     * first byte) waits for the greeting before it gives up with advice: a TLS server waits for the
     * client to speak first, so no greeting ever comes. Never longer than the reply timeout.
     */
    static constexpr std::chrono::milliseconds PlainGreetingWait = std::chrono::seconds(3);
    /**
     * The networkError() when TLS met a server that answered in clear text (its "200 ..." greeting
     * where the TLS handshake's answer belongs).
     */
    static QString answeredWithoutEncryptionText();
    /** The networkError() when a connection without TLS to port 563 got no greeting in @p waited. */
    static QString noGreetingOnTlsPortText(std::chrono::milliseconds waited);

    /** Takes ownership of @p socket; the session puts its compression layer on top of it. */
    explicit NntpSession(NntpSocket *socket, QObject *parent = nullptr);

    /**
     * How long the session waits for the server before it gives up on the connection; used from
     * the next wait on. A value below one millisecond gives DefaultReplyTimeout.
     */
    void setReplyTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds replyTimeout() const { return m_watchdog->timeout(); }

    /**
     * Drops any current connection and starts a new one. Fails (and sends nothing) when the settings
     * cannot be used, see checkConnectionSettings().
     */
    Result<void> connectToServer(const ConnectionSettings &settings);

    /**
     * Whether the next connections read the server's CAPABILITIES (RFC 3977 section 5.2) once the
     * channel is as it will stay: right after the greeting, or after the TLS handshake with STARTTLS;
     * before any logon. Off unless set. A server that does not know the command gives an empty list.
     */
    void setReadsCapabilities(bool reads) { m_readsCapabilities = reads; }
    /**
     * The capability lines of the current connection as the server sent them ("VERSION 2", "READER",
     * ...): the list read last.
     */
    QByteArrayList capabilities() const { return m_logon.capabilities().lines(); }

    /** The most capability lines taken from a server; a longer list is a protocol error. */
    static constexpr qsizetype MaxCapabilityLines = Capabilities::MaxLines;

    /** Asks for the group list (LIST). Returns false when there is no connection. */
    bool list();
    /**
     * Asks for the groups' one-line descriptions (LIST NEWSGROUPS). The reply comes through the same
     * signals as that of list(): listLines() with lines "name<TAB>description", listFinished(), or
     * listRefused(). Returns false when there is no connection.
     */
    bool listNewsgroups();

    /**
     * Posts one article. @p article is the article's wire form: header, empty line and body, every
     * line ended by CR LF, lines starting with "." already doubled, and ending with the line "."
     * (so its last five bytes are CR LF "." CR LF). The session sends "post", waits for 340, then
     * sends the bytes unchanged. Posts are sent one after another; a second call while one is
     * under way waits its turn. Returns an id for postVerdict(), or 0 (nothing queued) when there is
     * no connection or the article does not end as described.
     */
    quint64 post(const QByteArray &article);

    /**
     * Asks whether the article @p messageId ("<...>", no blank or control character) is on the server
     * (STAT). Returns an id for statAnswered(), or 0 (nothing queued) when there is no connection or
     * the id is not of that form.
     */
    quint64 stat(const QByteArray &messageId);

    /** Sends "quit"; quitAnswered() reports the reply, then the connection is closed. */
    bool quit();

    /** Drops the connection at once, without "quit"; pending commands are forgotten. */
    void abort();

    State state() const { return m_state; }
    /** The settings of the current or last connection. */
    const ConnectionSettings &settings() const { return m_settings; }
    LinkStatus linkStatus() const;
    /** True while both directions of the current connection are compressed (COMPRESS DEFLATE). */
    bool isCompressed() const;
    /** True when the greeting said posting is allowed (200) rather than not (201). */
    bool postingAllowed() const { return m_logon.postingAllowed(); }
    /** Commands waiting or under way (list, posts, quit). */
    int pendingCommands() const { return static_cast<int>(m_queue.size()); }

signals:
    void stateChanged(Quorvane::NntpSession::State state);
    /** The greeting said the server is ready (200 or 201). */
    void greeted(const Quorvane::Reply &reply);
    /** The greeting refused service (400, 502, ...); the connection is closed. */
    void greetingRefused(const Quorvane::Reply &reply);
    /** "authinfo user" went out. */
    void authenticating();
    /** The server takes commands: after 281, or after the greeting when no logon is sent. */
    void ready();
    /** The logon was refused (481, 482, 483, 502, ...); the connection is closed. */
    void logonRefused(const Quorvane::Reply &reply);
    /** "starttls" was refused; the connection is closed (never a fall-back to clear text). */
    void startTlsRefused(const Quorvane::Reply &reply);
    /**
     * The server's certificate failed the checks and is not the trusted one; the connection is
     * closed. Trusting it means connecting again with its fingerprint in the settings.
     */
    void tlsDecisionNeeded(const Quorvane::TlsPeerInfo &peer);
    /** Lines of a LIST reply as they arrive (one signal per read), with the running count. */
    void listLines(const QByteArrayList &lines, qint64 totalLines);
    void listFinished(qint64 totalLines);
    /** LIST (or LIST NEWSGROUPS) was answered with something else than 215 (480, 503 and the like). */
    void listRefused(const Quorvane::Reply &reply);
    /**
     * The server's verdict on the post with this id: 240 accepted; 440 to "post" itself (the article
     * was not sent), 441 or any other code after the article: refused.
     */
    void postVerdict(quint64 id, const Quorvane::Reply &reply);
    /** The answer to stat() with this id: 223 the article is there, 430 it is not, or another reply. */
    void statAnswered(quint64 id, const Quorvane::Reply &reply);
    void quitAnswered(const Quorvane::Reply &reply);
    /** The server closed the connection. */
    void disconnected();
    /** The connection failed or broke (refused, host not found, TLS handshake failed, ...). */
    void networkError(const QString &description);
    /** The server broke the protocol (overlong line, not an NNTP reply, unasked reply, corrupt compressed data);
     * closed. */
    void protocolError(const QString &description);

private:
    /** A command of the queue: list, list newsgroups, post, stat or quit. */
    struct Command
    {
        explicit Command(NntpCommand k)
            : kind(k)
        {
        }
        NntpCommand kind;
        quint64 id = 0;     ///< the id of a post or a stat
        QByteArray payload; ///< the article of a post, the Message-ID of a stat
        bool sent = false;
        bool articleSent = false;
        bool inData = false;
    };

    void onConnected();
    void onEncrypted();
    void onReadyRead();
    /** Frames and handles bytes from the server; the bytes after a "206" line start compression. */
    void takeBytes(QByteArray bytes);
    void onDisconnected();
    void onError(QAbstractSocket::SocketError error, const QString &description);
    void onUntrustedPeer(const TlsPeerInfo &peer);
    void onReplyTimeout();
    /** True while a connection without TLS to the TLS port waits for its greeting. */
    bool awaitsGreetingOnTlsPort() const;

    /** Handles one line; returns false when the rest of the read must not be looked at. */
    bool handleLine(QByteArray &line, QByteArrayList &listBatch);
    /** Takes one line of a LIST reply, or its end; returns false when the read must stop. */
    bool takeListLine(QByteArray &line, QByteArrayList &listBatch);
    /** Takes one line of the capability list, or its end; returns false when the read must stop. */
    bool takeCapabilityLine(QByteArray line);
    void handleLogonReply(const Reply &reply);
    /** Carries out the logon's next step; @p reply is the one that led to it, for the refusals. */
    void follow(LogonSequence::Step step, const Reply &reply = {});
    void handleReply(const Reply &reply);
    void handleList(const Reply &reply);
    void handlePost(Command &command, const Reply &reply);
    void handleStat(const Reply &reply);
    void handleQuit(const Reply &reply);
    void flushListBatch(QByteArrayList &listBatch);

    void becomeReady();
    /** Queues a post or a stat under the next id; returns the id, or 0 when nothing was queued. */
    quint64 enqueueNumbered(Command command);
    bool enqueue(Command command);
    void sendNext();
    /** Sends @p command's line, and starts the wait for its reply. */
    void send(NntpCommand command, const QByteArray &argument = {});
    void setState(State state);
    /** Closes the connection, empties the queue and ends the current connection's number. */
    void shutDown();
    void failProtocol(const QString &description);
    /** True while the session waits for the server: connecting, a handshake or a sent command's reply. */
    bool awaitingServer() const;

    /**
     * Runs @p notify, which emits signals whose slots may end the connection (and start another);
     * returns whether the connection it ran on is still the current one.
     */
    template <typename Notify> bool survives(Notify &&notify)
    {
        const quint64 connection = m_connection;
        std::forward<Notify>(notify)();
        return connection == m_connection;
    }
    /** survives(@p notify), then sends the next command; returns whether the connection is still current. */
    template <typename Notify> bool notifyAndGoOn(Notify &&notify)
    {
        return survives(std::forward<Notify>(notify)) && survives([this] { sendNext(); });
    }

    DeflateSocket *m_socket;
    ReplyWatchdog *m_watchdog;
    QTimer *m_greetingWait; ///< the short wait for the greeting on the TLS port without TLS
    ConnectionSettings m_settings;
    LogonSequence m_logon;
    LineFramer m_framer;
    std::deque<Command> m_queue;
    State m_state = State::Closed;
    TlsPeerInfo m_untrustedPeer;
    bool m_peerUntrusted = false;
    bool m_readsCapabilities = false;
    Capabilities m_capabilityList;   ///< the capability list while it arrives
    QByteArray m_afterCompressReply; ///< bytes that followed the line answering "COMPRESS DEFLATE"
    quint64 m_nextPostId = 1;
    quint64 m_connection = 0; ///< changes at every close, so loops notice a re-entrant abort
    qint64 m_listCount = 0;
};

} // namespace Quorvane
