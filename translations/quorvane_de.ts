<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AtomicFile</name>
    <message>
        <source>it is a symbolic link; it was not replaced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is not open for writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only %1 of %2 bytes reached the disk</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CancelLocks</name>
    <message>
        <source>Add a Cancel-Lock so that I can withdraw my articles later</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CancelSecret</name>
    <message>
        <source>No Cancel-Lock secret has been made yet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored Cancel-Lock secret cannot be opened (the password key may have changed), so articles cannot be locked or taken back with it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no password key to keep a Cancel-Lock secret protected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Cancel-Lock secret could not be stored.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Downloads the server&apos;s group list into its cache file NAME.dat.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posts one article to every group of a list, one group (or batch) per
            interval; a line per verdict, every verdict in the report log.txt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finishes a posting run that was interrupted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists the stored servers and whether each has an account.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lists the finished runs, newest first, with the id the next commands take.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sends a cancel for every article of a run the server took.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replaces every article of a run with a corrected one (Supersedes).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Asks a server whether each article of a run is there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows this text, or the options of one command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: quorvane [--data-dir DIR]               start the window
       quorvane COMMAND [options]             work without a window

Commands:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Run &quot;quorvane COMMAND --help&quot; for the options of a command.
Exit status: 0 all done, 1 some articles refused, 2 usage error, 3 connection, certificate or
logon failure or connection lost, 4 interrupted (after 3 or 4, &quot;quorvane resume&quot; finishes
the run).
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder of server.txt, the caches and the report.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the options of this command.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The stored server to use (see &quot;quorvane servers&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only a run to this server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port (default: 119, or 563 with TLS).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>none, tls or starttls (default: the stored choice).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trust the server&apos;s certificate with this SHA-256 fingerprint and remember it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress the connection when the server offers it (default: the preference).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never compress the connection.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message-IDs at this domain when the sender&apos;s is a reserved name (default: the preference, else this machine&apos;s name).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all, moderated or exclude-moderated (default: the preference).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download the group descriptions into NAME.dsc too (default: the preference).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not download the group descriptions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A saved group list or a cache file NAME.dat; - reads standard input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sender, as &quot;Name &lt;address&gt;&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subject.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message text; - reads standard input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds between two articles, 3 to 60 (default: the window&apos;s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Groups for the Followup-To header, separated by commas.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>One article to N groups at once (1 to 20) instead of one per group.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Print the article(s) and the spam score; send nothing.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post even when the run&apos;s spam score is over %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post without a Cancel-Lock (the run cannot be withdrawn on servers that check one).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the run RUN (an id, or last) from the history.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withdraw without asking first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The corrected message text; - reads standard input.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The subject (default: the run&apos;s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sender (default: the run&apos;s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Groups for the Followup-To header (default: the run&apos;s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds between two articles, 3 to 60 (default: the run&apos;s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The new articles carry no Cancel-Lock.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct without asking first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask this stored server instead of the run&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port (default: the server&apos;s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port the run went to (default: the server&apos;s).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go on even when the run&apos;s spam score is over %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: quorvane %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot; (quorvane %2 --help lists the options).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--message-id-domain needs a domain, for example your provider&apos;s.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--message-id-domain %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 and --no-%1 cannot both be given.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--server NAME is missing: name one of the stored servers (&quot;quorvane servers&quot; lists them).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--port must be a whole number from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--security must be none, tls or starttls.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--trust-fingerprint must be a SHA-256 fingerprint: 64 hexadecimal digits (colons allowed).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--%1 must be %2: a whole number from %3 to %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--format must be all, moderated or exclude-moderated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--groups FILE is missing: a saved group list or a cache file (- reads standard input).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--subject TEXT is missing or empty: every article needs a subject.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--body FILE is missing: the file with the message text (- reads standard input).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--groups and --body cannot both read standard input: give one of them as a file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the seconds between two articles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the number of groups per article</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RUN is missing: give the id of a run (&quot;quorvane runs&quot; lists them) or last.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--body FILE is missing: the file with the corrected text (- reads standard input).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--subject TEXT is empty: every article needs a subject.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (for example --from &quot;Jane Doe &lt;jane@example.org&gt;&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--from needs a name and an address in angle brackets</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--from needs a name before the address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--from needs a valid address (local part @ domain)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown command &quot;%1&quot;: use download, post, resume, servers, runs, withdraw, supersede or check (quorvane --help lists them).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (quorvane %2 --help lists the options).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLineProgram</name>
    <message>
        <source>Interrupted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Nothing carries a Cancel-Key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The articles go without a Cancel-Lock: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 more unfinished run(s) wait; run &quot;quorvane resume&quot; again for them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to resume: no unfinished run.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to resume: no unfinished run to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resuming the run to %1 group(s) on %2: %3 posted, %4 failed, %5 left.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server took no article of the run %1: there is nothing to check.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectionAdvice</name>
    <message>
        <source>Check the server name and the port on the News Server page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This server does not speak TLS on this port. Try STARTTLS on this port, or TLS on port 563.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server did not answer in time. Check the server name and the port, and that this computer is online.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This server does not offer STARTTLS. Choose None as the security, or TLS with port 563 if the server offers that.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ControlState</name>
    <message>
        <source>Not connected: choose a server on the News Server page and press Connect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A posting run is using the connection and the group list: press Stop on the Post Message page first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Still connecting to the server: wait until it says “You may now proceed”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The group list is being downloaded.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DataFolder</name>
    <message>
        <source>The server name &quot;%1&quot; cannot be used as a file name; the list was not downloaded.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileAccess</name>
    <message>
        <source>it is a symbolic link; nothing was written through it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file; nothing was written to it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupLabels</name>
    <message>
        <source>%1 News Groups:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Groups:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Group(s)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupListFile</name>
    <message>
        <source>the group name &quot;%1&quot; holds a double quote together with a comma, a line break or a leading blank, which a list file cannot hold</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupListFileReader</name>
    <message>
        <source>%1: a quoted item is not closed before the end of the file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JournalReader</name>
    <message>
        <source>This is not a posting run journal.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line %1 of the journal is damaged.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The journal is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: a run journal is never read through a symbolic link.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is not a regular file, so it is not resumed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it belongs to another user (user id %1), so it is not resumed: a run journal decides what is posted, and only its owner&apos;s are trusted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>others can write to it, so it is not resumed: anyone could have changed what it posts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>others can write to its folder %1, so it is not resumed: anyone could have put it there.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogonStore</name>
    <message>
        <source>The stored password for %1 could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no password key to protect the password for %1 with.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageId</name>
    <message>
        <source>This is not a domain name: it needs at least one dot, and letters, digits and hyphens only.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This name is reserved for examples, tests or local use; servers that check Message-IDs refuse it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PostInputs</name>
    <message>
        <source>Sender Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sender Email Address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>News Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing Information<byte value="xd"/>Please Check Your Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>Still empty: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The message is %1 bytes long, more than %2 bytes; news servers commonly refuse far less.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PostPlan</name>
    <message>
        <source>%1 %2: the input is larger than %3 bytes, more than any group list this program reads.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2: the input is larger than %3 bytes, more than any message this program reads.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 -: standard input cannot be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2: the file cannot be read (%3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>line %1 is longer than %2 bytes; no group name is that long.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the list holds more than %1 groups, more than this program posts to.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--body %1: %2 Confirm with --yes to post it all the same.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--body %1: the text holds a NUL byte, which no article may carry (is it a binary file?).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--body %1: the message text is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--groups %1: the list holds no group.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PostingRunJournal</name>
    <message>
        <source>The posting run could not keep its journal, so nothing was posted.
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The posting run was stopped: its journal %1 could not be written, and no article is posted without its record.
%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProductInfo</name>
    <message>
        <source>Post a single message to multiple Newsgroups. A report is generated to show  success / failed posts.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Options:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::AboutDialog</name>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::AddServerDialog</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add New Server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Name: ( If Required )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password: ( If Required )</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::Cli::CheckCommandRunner</name>
    <message>
        <source>Checked on %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::Cli::DownloadCommandRunner</name>
    <message>
        <source>Downloading: %1 groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server wants an account for its group list: %1 (store the account for this server in the window: tick &quot;This server requires me to log on&quot;, type it and press Apply).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server refused the group list: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server closed the connection during the download; the earlier list was kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The group list could not be written: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::Cli::ServerConnector</name>
    <message>
        <source>The server refused the connection: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server refused the logon: %1 (check the account and password stored for the server in the window).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server refused STARTTLS: %1 (try --security tls --port 563).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted (SHA-256 fingerprint %1). If you trust it, run the command again with --trust-fingerprint %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection failed: %1 (check the server name and port).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server broke the protocol: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server closed the connection before it was ready.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown server &quot;%1&quot;: &quot;quorvane servers&quot; lists the stored ones; add it in the window first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password stored for %1 cannot be read with this user&apos;s password key (the keyring did not answer, or the key file is not the one it was stored with); type it again in the window.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::ConnectionController</name>
    <message>
        <source>The server sent something that is not a news server&apos;s reply, so the connection was closed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authorizing. Please Wait.....</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You may now proceed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The certificate of %1 could not be verified.

Issued by: %2
Subject: %3
SHA-256 fingerprint: %4

Problems:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>
Trust this certificate for %1 from now on and connect again?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection is compressed (COMPRESS DEFLATE).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection: Closed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection: Connecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection: Connected</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::DownloadController</name>
    <message>
        <source>The server closed the connection during the download; the earlier list was kept.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server answered the request for its group list with:
%1

This server needs an account: tick &apos;This server requires me to log on&apos; on the News Server page, type the account name and password, press Apply and connect again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::DownloadJob</name>
    <message>
        <source>No server is named for the download.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::DownloadNotice</name>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Downloading Groups from %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Found... %1 Newsgroups</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::FilterDialog</name>
    <message>
        <source>Search descriptions too</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Filter </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display only Newsgroups which contain :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Newsgroups which contain :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1  Not Found</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::GroupFilterRun</name>
    <message>
        <source>The list changed while it was being filtered; nothing was removed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::GroupListController</name>
    <message>
        <source>Text Files (*.txt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo keeps the last %1 changes, and earlier lists up to %2 MB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo the last change. Older changes are no longer kept: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing more to undo: older changes are no longer kept (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file could not be read completely.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No results</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are no results to be exported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No List Loaded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No List Loaded ..</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::GroupListModel</name>
    <message>
        <source>Groups</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::GroupListSaver</name>
    <message>
        <source>the list changed while it was being written; the file was left as it was</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::GroupListView</name>
    <message>
        <source>Groups</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::GroupsPage</name>
    <message>
        <source>&amp;Download News Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open &amp;List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save List</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ilter Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Selected Group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::MainWindow</name>
    <message>
        <source>Welcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>News Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>News Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post Message</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::MessagePage</name>
    <message>
        <source>&amp;Subject:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Message:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Follo&amp;wup-To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>optional: where replies go, e.g. misc.test</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::PageNavigator</name>
    <message>
        <source>Welcome</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>News Server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>News Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a News Server or add a new server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>List Of News Groups </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Your User Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type The Subject and Body Of Your Message</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post Your Message</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::PastRunsController</name>
    <message>
        <source>Correcting a run is done from the command line for now: quorvane supersede RUN --body FILE.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no connection: connect to the server on the News Server page first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The run went to %1 (port %2), but the window is connected to %3 (port %4): connect to %1 on the News Server page first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A withdrawal of this run was interrupted. Finish it (%1 article(s) left)?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancel sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancel refused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cancel without an answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withdrawal of %1: %2 cancel(s) sent, %3 refused.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> A server&apos;s 240 is no proof: Check tells whether the articles are gone.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> It did not finish; Withdraw again finishes it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The cancels carry no Cancel-Key.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checked on %1: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::PastRunsDialog</name>
    <message>
        <source>Past Runs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subject</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Since</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Withdraw…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Correct…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;heck</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove the run %1 from the history? Its articles stay on the server, and it can no longer be withdrawn or corrected from here.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::PostPage</name>
    <message>
        <source>Press The Button To Post Your Articles.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds between posts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post &amp;To Selected Groups.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post sep&amp;arately to each group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Crosspost: one article to several groups at once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Groups per article</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Each  post will go every %1 seconds.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::PostingController</name>
    <message>
        <source>A withdrawal or check of a past run is under way; posting waits until it has ended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Followup-To field cannot be used: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The articles go without a Cancel-Lock: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post it anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no article to show: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::PostingRun</name>
    <message>
        <source>%1 Remaining ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The group list is empty.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::PreferencesDialog</name>
    <message>
        <source>Preferences.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moderated Groups Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exclude Moderated Groups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::PreviewDialog</name>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The article as it will be posted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::SaveProblemBanner</name>
    <message>
        <source> Free space there: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not saved: %1%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::ServerList</name>
    <message>
        <source>There is no server number %1 in the list.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server list could not be saved: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::ServerPage</name>
    <message>
        <source>Acco&amp;unt Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Appl&amp;y</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Your password will be sent unencrypted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D&amp;isconnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Add Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a &amp;Server from the list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Por&amp;t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;ecurity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Server requires me to log in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This server requires me to &amp;log on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose a server from the list before connecting.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The port must be a whole number from 1 to 65535.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::ServerPageController</name>
    <message>
        <source>Missing Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a server from the list first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The logon details for %1 were not stored: there is no password key to protect the password with.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password for %1 was not stored: there is no password key to protect it with.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select a server from the list to delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete %1 ?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::SettingsStore</name>
    <message>
        <source>the settings could not be prepared for writing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the settings could not be written in full (is the temporary folder full?)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the value of %2 in [%3] is not valid text (it holds half of a UTF-16 surrogate pair), so it was not stored.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::StartUpQuestions</name>
    <message>
        <source>The data folder %1 can be changed by other users of this computer: they could replace your server list, group lists and report. Make it yours alone (chmod 700 on the folder), or start the program with --data-dir and a folder of your own.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::StatusStrip</name>
    <message>
        <source>&lt;&lt;  &amp;Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next  &gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::UserPage</name>
    <message>
        <source>Sender Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Sender Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sender &amp;Email Address:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::WelcomePage</name>
    <message>
        <source>Quorvane allows you to post a single message to multiple News Groups</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::WindowChrome</name>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Report</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Past Runs…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compress the connection when the server offers it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Download group descriptions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ask before a run starts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Domain for Message-IDs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Quorvane::WindowComposition</name>
    <message>
        <source>Waiting for the keyring…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the password key has not arrived yet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReportOpener</name>
    <message>
        <source>There is no report yet. It is written during a posting run, as %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program was found to show the report. It is the text file %1: open it with a text editor.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResumedServer</name>
    <message>
        <source>port %1, security %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unfinished run&apos;s journal names the server &quot;%1&quot;, which is not in the server list. The run is not resumed: add the server, or give the run up (remove its journal).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unfinished run&apos;s journal names &quot;%1&quot; on %2, but the stored server &quot;%1&quot; has %3. The run is not resumed: give it up (remove its journal), or change the stored server (or the port you connect on) to match.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunHistory</name>
    <message>
        <source>%1 could not be kept in the run history (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The run history is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There is no run &quot;%1&quot; in the history.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunJournal</name>
    <message>
        <source>%1: the journal is in use by a posting run under way.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>another process</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unfinished run is being resumed already, by %1: wait until it ends.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunProgress</name>
    <message>
        <source>%1/%2 articles, %3 a minute, about %4 left</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunRecovery</name>
    <message>
        <source>A posting run to %1 groups did not finish (%2 posted, %3 failed, %4 left). Resume it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RunTexts</name>
    <message>
        <source>Spam score of this run: %1 (≤ %2 recommended)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This run scores %1 on the usual spam measure (over %2 is commonly cancelled). Post anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post to %1 groups in %2 articles every %3 seconds?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Post to %1 groups every %2 seconds?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> The run does not start: post to fewer groups, crosspost them (--crosspost N), or confirm with --yes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Crossposting to more than 3 groups without a Followup-To sends every reply to all of them: name one group here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Whether %1 got the article %2 could not be found out: the server answered &quot;%3&quot;. Check the group in a newsreader before you post to it again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reconnecting… (attempt %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection was lost after %1 of %2 groups; %3 were not posted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The report file could not be written: %1
%2
The posting goes on; its records are lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The report %1 could not be written (%2); the run goes on, its records are lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Operation Complete, Review Report ? )</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A posting run is going on (%1 of %2 done). Stop it and exit?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server refused the article to %1 because of its Message-ID: &quot;%2&quot;
The run was stopped; the groups not yet posted stay in the list. Enter a domain of your own (for example your provider&apos;s) under Options &gt; Preferences, &quot;Domain for Message-IDs&quot;, and post again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Used for the Message-IDs of your articles when your e-mail address is at a reserved name (such as example.invalid or example.com), which some servers refuse. Empty: this computer&apos;s own name, if it has a full one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The connection to the server was lost.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The run did not finish; &quot;quorvane resume&quot; finishes it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopping: the article under way gets a few seconds for its verdict.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server refused the article to %1 because of its Message-ID (&quot;%2&quot;); the run was stopped. Give a domain of your own, for example your provider&apos;s, with --message-id-domain DOMAIN (or set &quot;Domain for Message-IDs&quot; in the window&apos;s preferences).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server wants a logon before it takes articles (&quot;%1&quot;); the run was stopped. Store an account for the server in the window (News Server page, &quot;This server requires me to log on&quot;), then &quot;quorvane resume&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StringResources</name>
    <message>
        <source>Downloading the list of newsgroups available on the server.{crlf}This only needs to be done once, and it may take a few{crlf}minutes if you have a slow connection.{crlf}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can either:{crlf}{crlf}Download full Newsgroup list.{crlf}Download Moderated Groups only.{crlf}Download all Groups &quot;Excluding Moderated&quot;{crlf}</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TakeBackCommands</name>
    <message>
        <source>%1 Add --yes to %2 without the question.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The run %1 was removed from the history; its articles stay on the server.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The run history is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resuming the withdrawal of the run %1: %2 article(s) left.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resuming the correction of the run %1: %2 article(s) left.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace the article in %1 groups with the corrected one?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A server&apos;s 240 says it took the cancel, not that the article is gone; &quot;quorvane check %1&quot; tells what the server holds now.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TakeBackPlan</name>
    <message>
        <source>The run %1 is itself a withdrawal; it cannot be taken back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A withdrawal or correction of the run %1 is under way.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The server took no article of the run %1: there is nothing to %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>withdraw</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>correct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Withdraw the article from %1 groups?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This run was posted without a Cancel-Lock. The withdrawal can still be sent, but many servers refuse a cancel that carries no matching key; Check tells afterwards what really happened.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
