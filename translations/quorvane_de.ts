<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AtomicFile</name>
    <message>
        <source>it is a symbolic link; it was not replaced</source>
        <translation>sie ist ein symbolischer Link; sie wurde nicht ersetzt</translation>
    </message>
    <message>
        <source>the file is not open for writing</source>
        <translation>die Datei ist nicht zum Schreiben geöffnet</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes reached the disk</source>
        <translation>nur %1 von %2 Bytes wurden auf die Platte geschrieben</translation>
    </message>
</context>
<context>
    <name>CancelLocks</name>
    <message>
        <source>Add a Cancel-Lock so that I can withdraw my articles later</source>
        <translation>Cancel-Lock hinzufügen, damit ich meine Beiträge später zurückziehen kann</translation>
    </message>
</context>
<context>
    <name>CancelSecret</name>
    <message>
        <source>No Cancel-Lock secret has been made yet.</source>
        <translation>Es wurde noch kein Cancel-Lock-Geheimnis erzeugt.</translation>
    </message>
    <message>
        <source>The stored Cancel-Lock secret cannot be opened (the password key may have changed), so articles cannot be locked or taken back with it.</source>
        <translation>Das gespeicherte Cancel-Lock-Geheimnis lässt sich nicht öffnen (vielleicht hat sich der Passwortschlüssel geändert); damit können Beiträge weder geschützt noch zurückgezogen werden.</translation>
    </message>
    <message>
        <source>There is no password key to keep a Cancel-Lock secret protected.</source>
        <translation>Es gibt keinen Passwortschlüssel, der ein Cancel-Lock-Geheimnis schützen könnte.</translation>
    </message>
    <message>
        <source>The Cancel-Lock secret could not be stored.</source>
        <translation>Das Cancel-Lock-Geheimnis konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Downloads the server&apos;s group list into its cache file NAME.dat.</source>
        <translation>Lädt die Gruppenliste des Servers in seine Cache-Datei NAME.dat.</translation>
    </message>
    <message>
        <source>Posts one article to every group of a list, one group (or batch) per
            interval; a line per verdict, every verdict in the report log.txt.</source>
        <translation>Sendet einen Beitrag an jede Gruppe einer Liste, eine Gruppe (oder ein
            Bündel) pro Intervall; eine Zeile je Antwort, jede im Bericht log.txt.</translation>
    </message>
    <message>
        <source>Finishes a posting run that was interrupted.</source>
        <translation>Beendet einen unterbrochenen Sendelauf.</translation>
    </message>
    <message>
        <source>Lists the finished runs, newest first, with the id the next commands take.</source>
        <translation>Listet die beendeten Sendeläufe, neueste zuerst, mit der ID für die folgenden Befehle.</translation>
    </message>
    <message>
        <source>Sends a cancel for every article of a run the server took.</source>
        <translation>Sendet ein Cancel für jeden Beitrag eines Laufs, den der Server angenommen hat.</translation>
    </message>
    <message>
        <source>Replaces every article of a run with a corrected one (Supersedes).</source>
        <translation>Ersetzt jeden Beitrag eines Laufs durch einen korrigierten (Supersedes).</translation>
    </message>
    <message>
        <source>Asks a server whether each article of a run is there.</source>
        <translation>Fragt einen Server, ob jeder Beitrag eines Laufs vorhanden ist.</translation>
    </message>
    <message>
        <source>Shows this text, or the options of one command.</source>
        <translation>Zeigt diesen Text oder die Optionen eines Befehls.</translation>
    </message>
    <message>
        <source>The folder of server.txt, the caches and the report.</source>
        <translation>Der Ordner von server.txt, den Caches und dem Bericht.</translation>
    </message>
    <message>
        <source>Shows the options of this command.</source>
        <translation>Zeigt die Optionen dieses Befehls.</translation>
    </message>
    <message>
        <source>The stored server to use (see &quot;quorvane servers&quot;).</source>
        <translation>Der zu verwendende gespeicherte Server (siehe „quorvane servers“).</translation>
    </message>
    <message>
        <source>Only a run to this server.</source>
        <translation>Nur ein Lauf zu diesem Server.</translation>
    </message>
    <message>
        <source>The port (default: 119, or 563 with TLS).</source>
        <translation>Der Port (Vorgabe: 119, mit TLS 563).</translation>
    </message>
    <message>
        <source>none, tls or starttls (default: the stored choice).</source>
        <translation>none, tls oder starttls (Vorgabe: die gespeicherte Wahl).</translation>
    </message>
    <message>
        <source>Trust the server&apos;s certificate with this SHA-256 fingerprint and remember it.</source>
        <translation>Dem Zertifikat des Servers mit diesem SHA-256-Fingerabdruck vertrauen und es merken.</translation>
    </message>
    <message>
        <source>Compress the connection when the server offers it (default: the preference).</source>
        <translation>Die Verbindung komprimieren, wenn der Server es anbietet (Vorgabe: die Einstellung).</translation>
    </message>
    <message>
        <source>Never compress the connection.</source>
        <translation>Die Verbindung nie komprimieren.</translation>
    </message>
    <message>
        <source>Message-IDs at this domain when the sender&apos;s is a reserved name (default: the preference, else this machine&apos;s name).</source>
        <translation>Message-IDs unter dieser Domain, wenn die des Absenders ein reservierter Name ist (Vorgabe: die Einstellung, sonst der Name dieses Rechners).</translation>
    </message>
    <message>
        <source>all, moderated or exclude-moderated (default: the preference).</source>
        <translation>all, moderated oder exclude-moderated (Vorgabe: die Einstellung).</translation>
    </message>
    <message>
        <source>Download the group descriptions into NAME.dsc too (default: the preference).</source>
        <translation>Auch die Gruppenbeschreibungen nach NAME.dsc herunterladen (Vorgabe: die Einstellung).</translation>
    </message>
    <message>
        <source>Do not download the group descriptions.</source>
        <translation>Die Gruppenbeschreibungen nicht herunterladen.</translation>
    </message>
    <message>
        <source>The sender, as &quot;Name &lt;address&gt;&quot;.</source>
        <translation>Der Absender, als &quot;Name &lt;Adresse&gt;&quot;.</translation>
    </message>
    <message>
        <source>The subject.</source>
        <translation>Der Betreff.</translation>
    </message>
    <message>
        <source>The message text; - reads standard input.</source>
        <translation>Der Nachrichtentext; - liest die Standardeingabe.</translation>
    </message>
    <message>
        <source>Seconds between two articles, 3 to 60 (default: the window&apos;s).</source>
        <translation>Sekunden zwischen zwei Beiträgen, 3 bis 60 (Vorgabe: die des Fensters).</translation>
    </message>
    <message>
        <source>Groups for the Followup-To header, separated by commas.</source>
        <translation>Gruppen für den Followup-To-Header, durch Kommas getrennt.</translation>
    </message>
    <message>
        <source>One article to N groups at once (1 to 20) instead of one per group.</source>
        <translation>Ein Beitrag an N Gruppen zugleich (1 bis 20) statt einer pro Gruppe.</translation>
    </message>
    <message>
        <source>Print the article(s) and the spam score; send nothing.</source>
        <translation>Beitrag/Beiträge und den Spam-Wert ausgeben; nichts senden.</translation>
    </message>
    <message>
        <source>Post even when the run&apos;s spam score is over %1.</source>
        <translation>Auch senden, wenn der Spam-Wert des Laufs über %1 liegt.</translation>
    </message>
    <message>
        <source>Post without a Cancel-Lock (the run cannot be withdrawn on servers that check one).</source>
        <translation>Ohne Cancel-Lock senden (auf Servern, die ihn prüfen, lässt sich der Lauf nicht zurückziehen).</translation>
    </message>
    <message>
        <source>Remove the run RUN (an id, or last) from the history.</source>
        <translation>Den Lauf RUN (eine ID oder last) aus dem Verlauf entfernen.</translation>
    </message>
    <message>
        <source>Withdraw without asking first.</source>
        <translation>Ohne Rückfrage zurückziehen.</translation>
    </message>
    <message>
        <source>The corrected message text; - reads standard input.</source>
        <translation>Der korrigierte Nachrichtentext; - liest die Standardeingabe.</translation>
    </message>
    <message>
        <source>The subject (default: the run&apos;s).</source>
        <translation>Der Betreff (Vorgabe: der des Laufs).</translation>
    </message>
    <message>
        <source>The sender (default: the run&apos;s).</source>
        <translation>Der Absender (Vorgabe: der des Laufs).</translation>
    </message>
    <message>
        <source>Groups for the Followup-To header (default: the run&apos;s).</source>
        <translation>Gruppen für den Followup-To-Header (Vorgabe: die des Laufs).</translation>
    </message>
    <message>
        <source>Seconds between two articles, 3 to 60 (default: the run&apos;s).</source>
        <translation>Sekunden zwischen zwei Beiträgen, 3 bis 60 (Vorgabe: die des Laufs).</translation>
    </message>
    <message>
        <source>The new articles carry no Cancel-Lock.</source>
        <translation>Die neuen Beiträge tragen keinen Cancel-Lock.</translation>
    </message>
    <message>
        <source>Correct without asking first.</source>
        <translation>Ohne Rückfrage korrigieren.</translation>
    </message>
    <message>
        <source>Ask this stored server instead of the run&apos;s.</source>
        <translation>Diesen gespeicherten Server statt dem des Laufs fragen.</translation>
    </message>
    <message>
        <source>The port (default: the server&apos;s).</source>
        <translation>Der Port (Vorgabe: der des Servers).</translation>
    </message>
    <message>
        <source>The port the run went to (default: the server&apos;s).</source>
        <translation>Der Port, an den der Lauf ging (Vorgabe: der des Servers).</translation>
    </message>
    <message>
        <source>Go on even when the run&apos;s spam score is over %1.</source>
        <translation>Auch fortsetzen, wenn der Spam-Wert des Laufs über %1 liegt.</translation>
    </message>
    <message>
        <source>Usage: quorvane %1</source>
        <translation>Aufruf: quorvane %1</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot; (quorvane %2 --help lists the options).</source>
        <translation>Unerwartetes Argument „%1“ (quorvane %2 --help listet die Optionen).</translation>
    </message>
    <message>
        <source>--message-id-domain needs a domain, for example your provider&apos;s.</source>
        <translation>--message-id-domain braucht eine Domain, etwa die Ihres Providers.</translation>
    </message>
    <message>
        <source>--message-id-domain %1: %2</source>
        <translation>--message-id-domain %1: %2</translation>
    </message>
    <message>
        <source>--%1 and --no-%1 cannot both be given.</source>
        <translation>--%1 und --no-%1 können nicht beide angegeben werden.</translation>
    </message>
    <message>
        <source>--server NAME is missing: name one of the stored servers (&quot;quorvane servers&quot; lists them).</source>
        <translation>--server NAME fehlt: Nennen Sie einen der gespeicherten Server („quorvane servers“ listet sie).</translation>
    </message>
    <message>
        <source>--port must be a whole number from 1 to 65535.</source>
        <translation>--port muss eine ganze Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <source>--security must be none, tls or starttls.</source>
        <translation>--security muss none, tls oder starttls sein.</translation>
    </message>
    <message>
        <source>--trust-fingerprint must be a SHA-256 fingerprint: 64 hexadecimal digits (colons allowed).</source>
        <translation>--trust-fingerprint muss ein SHA-256-Fingerabdruck sein: 64 Hexadezimalziffern (Doppelpunkte erlaubt).</translation>
    </message>
    <message>
        <source>--%1 must be %2: a whole number from %3 to %4.</source>
        <translation>--%1 muss %2 sein: eine ganze Zahl von %3 bis %4.</translation>
    </message>
    <message>
        <source>--format must be all, moderated or exclude-moderated.</source>
        <translation>--format muss all, moderated oder exclude-moderated sein.</translation>
    </message>
    <message>
        <source>--groups FILE is missing: a saved group list or a cache file (- reads standard input).</source>
        <translation>--groups FILE fehlt: eine gespeicherte Gruppenliste oder eine Cache-Datei (- liest die Standardeingabe).</translation>
    </message>
    <message>
        <source>--subject TEXT is missing or empty: every article needs a subject.</source>
        <translation>--subject TEXT fehlt oder ist leer: Jeder Beitrag braucht einen Betreff.</translation>
    </message>
    <message>
        <source>--body FILE is missing: the file with the message text (- reads standard input).</source>
        <translation>--body FILE fehlt: die Datei mit dem Nachrichtentext (- liest die Standardeingabe).</translation>
    </message>
    <message>
        <source>--groups and --body cannot both read standard input: give one of them as a file.</source>
        <translation>--groups und --body können nicht beide die Standardeingabe lesen: Geben Sie eines davon als Datei an.</translation>
    </message>
    <message>
        <source>the seconds between two articles</source>
        <translation>die Sekundenzahl zwischen zwei Beiträgen</translation>
    </message>
    <message>
        <source>the number of groups per article</source>
        <translation>die Zahl der Gruppen pro Beitrag</translation>
    </message>
    <message>
        <source>RUN is missing: give the id of a run (&quot;quorvane runs&quot; lists them) or last.</source>
        <translation>RUN fehlt: Geben Sie die ID eines Laufs an („quorvane runs“ listet sie) oder last.</translation>
    </message>
    <message>
        <source>--body FILE is missing: the file with the corrected text (- reads standard input).</source>
        <translation>--body FILE fehlt: die Datei mit dem korrigierten Text (- liest die Standardeingabe).</translation>
    </message>
    <message>
        <source>--subject TEXT is empty: every article needs a subject.</source>
        <translation>--subject TEXT ist leer: Jeder Beitrag braucht einen Betreff.</translation>
    </message>
    <message>
        <source> (for example --from &quot;Jane Doe &lt;jane@example.org&gt;&quot;).</source>
        <translation> (zum Beispiel --from &quot;Erika Mustermann &lt;erika@example.org&gt;&quot;).</translation>
    </message>
    <message>
        <source>--from needs a name and an address in angle brackets</source>
        <translation>--from braucht einen Namen und eine Adresse in spitzen Klammern</translation>
    </message>
    <message>
        <source>--from needs a name before the address</source>
        <translation>--from braucht einen Namen vor der Adresse</translation>
    </message>
    <message>
        <source>--from needs a valid address (local part @ domain)</source>
        <translation>--from braucht eine gültige Adresse (lokaler Teil @ Domain)</translation>
    </message>
    <message>
        <source>%1 (quorvane %2 --help lists the options).</source>
        <translation>%1 (quorvane %2 --help listet die Optionen).</translation>
    </message>
    <message>
        <source>Usage: quorvane [--data-dir DIR]               start the window
       quorvane COMMAND [options]             work without a window
</source>
        <translation>Aufruf: quorvane [--data-dir DIR]              startet das Fenster
       quorvane COMMAND [options]             arbeitet ohne Fenster
</translation>
    </message>
    <message>
        <source>print the version</source>
        <translation>zeigt die Version</translation>
    </message>
    <message>
        <source>
Commands:
</source>
        <translation>
Befehle:
</translation>
    </message>
    <message>
        <source>Lists the saved postings (&quot;quorvane post --posting NAME&quot; runs one).</source>
        <translation>Listet die gespeicherten Postings („quorvane post --posting NAME“ sendet eines).</translation>
    </message>
    <message>
        <source>Lists the stored servers and whether each has an account; add, remove
            and set-password change them (a password is read from standard
            input, or asked for without echo; never an argument).</source>
        <translation>Listet die gespeicherten Server und ob jeder ein Konto hat; add, remove
            und set-password ändern sie (ein Passwort wird von der Standardeingabe
            gelesen oder ohne Echo abgefragt, nie als Argument).</translation>
    </message>
    <message>
        <source>
Run &quot;quorvane COMMAND --help&quot; for the options of a command.
Exit status: 0 all done, 1 some articles refused, 2 usage error or the data folder in use by
another post, resume or download, 3 connection, certificate or logon failure or connection
lost, 4 interrupted (after 3 or 4, &quot;quorvane resume&quot; finishes the run).
</source>
        <translation>
„quorvane COMMAND --help“ zeigt die Optionen eines Befehls.
Exit-Status: 0 alles erledigt, 1 einige Beiträge abgelehnt, 2 Aufruffehler oder der Datenordner
von einem anderen post, resume oder download belegt, 3 Verbindungs-, Zertifikats- oder
Anmeldefehler oder Verbindung verloren, 4 unterbrochen (nach 3 oder 4 beendet
„quorvane resume“ den Lauf).
</translation>
    </message>
    <message>
        <source>Shows only results, errors and questions: no progress, no notes.</source>
        <translation>Zeigt nur Ergebnisse, Fehler und Fragen: keinen Fortschritt, keine Hinweise.</translation>
    </message>
    <message>
        <source>Also shows each step of the connection (server, port, security, greeting, logon) and where the password key came from.</source>
        <translation>Zeigt auch jeden Schritt der Verbindung (Server, Port, Sicherheit, Begrüßung, Anmeldung) und woher der Passwortschlüssel kam.</translation>
    </message>
    <message>
        <source>A saved group list or a cache file NAME.dat; - reads standard input. A relative FILE is looked for in the current folder first, then in the data folder.</source>
        <translation>Eine gespeicherte Gruppenliste oder eine Cache-Datei NAME.dat; - liest die Standardeingabe. Ein relativer Pfad FILE wird zuerst im aktuellen Ordner gesucht, dann im Datenordner.</translation>
    </message>
    <message>
        <source>A saved posting: every field the other options leave out is taken from it.</source>
        <translation>Ein gespeichertes Posting: Jedes Feld, das die übrigen Optionen nicht angeben, wird daraus übernommen.</translation>
    </message>
    <message>
        <source>Save the options given (with those of --posting) as the saved posting NAME.</source>
        <translation>Die angegebenen Optionen (mit denen von --posting) als gespeichertes Posting NAME speichern.</translation>
    </message>
    <message>
        <source>Each article supersedes the article the posting&apos;s last run left in its group (default: the saved posting&apos;s choice).</source>
        <translation>Jeder Beitrag ersetzt den Beitrag, den der letzte Lauf des Postings in seiner Gruppe hinterlassen hat (Vorgabe: die Wahl des gespeicherten Postings).</translation>
    </message>
    <message>
        <source>Leave the last run&apos;s articles as they are.</source>
        <translation>Die Beiträge des letzten Laufs unverändert lassen.</translation>
    </message>
    <message>
        <source>Remove the saved posting NAME.</source>
        <translation>Das gespeicherte Posting NAME entfernen.</translation>
    </message>
    <message>
        <source>add: the port (default: 119, or 563 with TLS).</source>
        <translation>add: der Port (Vorgabe: 119, mit TLS 563).</translation>
    </message>
    <message>
        <source>add: none, tls or starttls (default: none).</source>
        <translation>add: none, tls oder starttls (Vorgabe: none).</translation>
    </message>
    <message>
        <source>add, set-password: the account name; its password is read from standard input, or asked for without echo.</source>
        <translation>add, set-password: der Kontoname; sein Passwort wird von der Standardeingabe gelesen oder ohne Echo abgefragt.</translation>
    </message>
    <message>
        <source>add, set-password: protect the password with the key in FILE (made, readable by you only, when missing) instead of the key in the desktop&apos;s keyring, so that it can be read where no keyring is reachable (cron, timers).</source>
        <translation>add, set-password: das Passwort mit dem Schlüssel in FILE schützen (fehlt die Datei, wird sie angelegt, nur für Sie lesbar) statt mit dem Schlüssel im Schlüsselbund des Desktops, damit es auch dort lesbar ist, wo kein Schlüsselbund erreichbar ist (cron, Timer).</translation>
    </message>
    <message>
        <source>--posting needs the name of a saved posting (&quot;quorvane postings&quot; lists them).</source>
        <translation>--posting braucht den Namen eines gespeicherten Postings („quorvane postings“ listet sie).</translation>
    </message>
    <message>
        <source>--save-as needs a name for the saved posting.</source>
        <translation>--save-as braucht einen Namen für das gespeicherte Posting.</translation>
    </message>
    <message>
        <source>--replace-previous needs --posting NAME or --save-as NAME: a saved posting remembers its last run.</source>
        <translation>--replace-previous braucht --posting NAME oder --save-as NAME: Ein gespeichertes Posting merkt sich seinen letzten Lauf.</translation>
    </message>
    <message>
        <source>Unexpected argument &quot;%1&quot;: quorvane servers takes add, remove or set-password (quorvane servers --help lists them).</source>
        <translation>Unerwartetes Argument „%1“: quorvane servers nimmt add, remove oder set-password (quorvane servers --help listet sie).</translation>
    </message>
    <message>
        <source>quorvane servers %1 needs the server&apos;s name.</source>
        <translation>quorvane servers %1 braucht den Namen des Servers.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a server name: give the host name or address, without blanks.</source>
        <translation>„%1“ kann kein Servername sein: Geben Sie den Hostnamen oder die Adresse an, ohne Leerzeichen.</translation>
    </message>
    <message>
        <source>--%1 is not an option of &quot;quorvane servers%2&quot;.</source>
        <translation>--%1 ist keine Option von „quorvane servers%2“.</translation>
    </message>
    <message>
        <source>--user needs the account name, on one line.</source>
        <translation>--user braucht den Kontonamen, in einer Zeile.</translation>
    </message>
    <message>
        <source>--key-file needs the path of the key file.</source>
        <translation>--key-file braucht den Pfad der Schlüsseldatei.</translation>
    </message>
    <message>
        <source>--key-file protects a password: give the account with --user too.</source>
        <translation>--key-file schützt ein Passwort: Geben Sie auch das Konto mit --user an.</translation>
    </message>
    <message>
        <source>Unknown command &quot;%1&quot;: use download, post, postings, resume, servers, runs, withdraw, supersede or check (quorvane --help lists them).</source>
        <translation>Unbekannter Befehl „%1“: Verwenden Sie download, post, postings, resume, servers, runs, withdraw, supersede oder check (quorvane --help listet sie).</translation>
    </message>
    <message>
        <source>-q and -v cannot both be given.</source>
        <translation>-q und -v können nicht beide angegeben werden.</translation>
    </message>
    <message>
        <source>The password key is in the desktop&apos;s keyring.</source>
        <translation>Der Passwortschlüssel liegt im Schlüsselbund des Desktops.</translation>
    </message>
    <message>
        <source>The password key is in the file %1 (the keyring: %2).</source>
        <translation>Der Passwortschlüssel liegt in der Datei %1 (Schlüsselbund: %2).</translation>
    </message>
    <message>
        <source>Connecting to %1 on port %2 (%3)…</source>
        <translation>Verbindung zu %1 auf Port %2 (%3) …</translation>
    </message>
    <message>
        <source>The server greets: %1</source>
        <translation>Der Server grüßt: %1</translation>
    </message>
    <message>
        <source>Logging on as the stored account…</source>
        <translation>Anmeldung mit dem gespeicherten Konto …</translation>
    </message>
    <message>
        <source>The server takes commands.</source>
        <translation>Der Server nimmt Befehle an.</translation>
    </message>
    <message>
        <source>Saved as the posting &quot;%1&quot;.</source>
        <translation>Als Posting „%1“ gespeichert.</translation>
    </message>
    <message>
        <source>%1 &quot;quorvane servers set-password %2 --key-file FILE&quot; stores it again.</source>
        <translation>%1 „quorvane servers set-password %2 --key-file FILE“ speichert es erneut.</translation>
    </message>
    <message>
        <source>A signature, added after a line &quot;-- &quot; at the end of the text.</source>
        <translation>Eine Signatur, am Ende des Textes nach einer Zeile „-- “ angefügt.</translation>
    </message>
    <message>
        <source>The signature from a file; - reads standard input.</source>
        <translation>Die Signatur aus einer Datei; - liest die Standardeingabe.</translation>
    </message>
    <message>
        <source>The Organization header.</source>
        <translation>Der Organization-Header.</translation>
    </message>
    <message>
        <source>The Reply-To header: an address, or &quot;Name &lt;address&gt;&quot;.</source>
        <translation>Der Reply-To-Header: eine Adresse oder &quot;Name &lt;Adresse&gt;&quot;.</translation>
    </message>
    <message>
        <source>The Expires header: an ISO 8601 date or date and time (local time unless it gives an offset).</source>
        <translation>Der Expires-Header: ein Datum oder Datum und Uhrzeit nach ISO 8601 (Ortszeit, sofern kein Versatz angegeben ist).</translation>
    </message>
    <message>
        <source>A further header line &quot;Name: value&quot;; may be given more than once.</source>
        <translation>Eine weitere Headerzeile &quot;Name: Wert&quot;; darf mehrfach angegeben werden.</translation>
    </message>
    <message>
        <source>Ask archives not to keep the article (Archive: no).</source>
        <translation>Archive bitten, den Beitrag nicht aufzubewahren (Archive: no).</translation>
    </message>
    <message>
        <source>--signature and --signature-file cannot both be given.</source>
        <translation>--signature und --signature-file können nicht beide angegeben werden.</translation>
    </message>
    <message>
        <source>--signature-file needs a file (- reads standard input).</source>
        <translation>--signature-file braucht eine Datei (- liest die Standardeingabe).</translation>
    </message>
    <message>
        <source>--header: at most %1 further headers can be added.</source>
        <translation>--header: Höchstens %1 weitere Header können hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Only one of --groups, --body and --signature-file can read standard input.</source>
        <translation>Nur eine von --groups, --body und --signature-file kann die Standardeingabe lesen.</translation>
    </message>
    <message>
        <source>Only one of --body and --signature-file can read standard input.</source>
        <translation>Nur eine von --body und --signature-file kann die Standardeingabe lesen.</translation>
    </message>
    <message>
        <source>--expires needs an ISO 8601 date or date and time, for example 2027-01-31 or 2027-01-31T18:00 (local time) or 2027-01-31T18:00Z (UTC).</source>
        <translation>--expires braucht ein Datum oder Datum und Uhrzeit nach ISO 8601, zum Beispiel 2027-01-31 oder 2027-01-31T18:00 (Ortszeit) oder 2027-01-31T18:00Z (UTC).</translation>
    </message>
    <message>
        <source>--expires %1 lies in the past: an article cannot expire before it is posted.</source>
        <translation>--expires %1 liegt in der Vergangenheit: Ein Beitrag kann nicht ablaufen, bevor er gesendet ist.</translation>
    </message>
</context>
<context>
    <name>CommandLineProgram</name>
    <message>
        <source>Interrupted.</source>
        <translation>Unterbrochen.</translation>
    </message>
    <message>
        <source>%1 Nothing carries a Cancel-Key.</source>
        <translation>%1 Kein Beitrag trägt einen Cancel-Key.</translation>
    </message>
    <message>
        <source>The articles go without a Cancel-Lock: %1</source>
        <translation>Die Beiträge gehen ohne Cancel-Lock hinaus: %1</translation>
    </message>
    <message>
        <source>%1 more unfinished run(s) wait; run &quot;quorvane resume&quot; again for them.</source>
        <translation>%1 weitere unfertige Läufe warten; rufen Sie für sie erneut „quorvane resume“ auf.</translation>
    </message>
    <message>
        <source>Nothing to resume: no unfinished run.</source>
        <translation>Nichts fortzusetzen: kein unfertiger Lauf.</translation>
    </message>
    <message>
        <source>Nothing to resume: no unfinished run to %1.</source>
        <translation>Nichts fortzusetzen: kein unfertiger Lauf zu %1.</translation>
    </message>
    <message>
        <source>Resuming the run to %1 group(s) on %2: %3 posted, %4 failed, %5 left.</source>
        <translation>Der Lauf an %1 Gruppe(n) auf %2 wird fortgesetzt: %3 gesendet, %4 abgelehnt, %5 offen.</translation>
    </message>
    <message>
        <source>The server took no article of the run %1: there is nothing to check.</source>
        <translation>Der Server hat keinen Beitrag des Laufs %1 angenommen: Es gibt nichts zu prüfen.</translation>
    </message>
</context>
<context>
    <name>CommandSession</name>
    <message>
        <source> Nothing carries a Cancel-Key.</source>
        <translation> Kein Beitrag trägt einen Cancel-Key.</translation>
    </message>
</context>
<context>
    <name>ConnectionAdvice</name>
    <message>
        <source>Check the server name and the port on the News Server page.</source>
        <translation>Prüfen Sie Servername und Port auf der Seite Nachrichtenserver.</translation>
    </message>
    <message>
        <source>This server does not speak TLS on this port. Try STARTTLS on this port, or TLS on port 563.</source>
        <translation>Dieser Server spricht auf diesem Port kein TLS. Versuchen Sie STARTTLS auf diesem Port oder TLS auf Port 563.</translation>
    </message>
    <message>
        <source>The server did not answer in time. Check the server name and the port, and that this computer is online.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet. Prüfen Sie Servername und Port und ob dieser Rechner online ist.</translation>
    </message>
    <message>
        <source>This server does not offer STARTTLS. Choose None as the security, or TLS with port 563 if the server offers that.</source>
        <translation>Dieser Server bietet kein STARTTLS an. Wählen Sie als Sicherheit „Keine“ oder TLS mit Port 563, falls der Server das anbietet.</translation>
    </message>
</context>
<context>
    <name>ControlState</name>
    <message>
        <source>Not connected: choose a server on the News Server page and press Connect.</source>
        <translation>Nicht verbunden: Wählen Sie auf der Seite Nachrichtenserver einen Server und drücken Sie „Verbinden“.</translation>
    </message>
    <message>
        <source>A posting run is using the connection and the group list: press Stop on the Post Message page first.</source>
        <translation>Ein Sendelauf belegt die Verbindung und die Gruppenliste: Drücken Sie zuerst „Anhalten“ auf der Seite Senden.</translation>
    </message>
    <message>
        <source>Still connecting to the server: wait until it says “You may now proceed”.</source>
        <translation>Die Verbindung zum Server wird noch aufgebaut: Warten Sie, bis „Sie können jetzt fortfahren“ erscheint.</translation>
    </message>
    <message>
        <source>The group list is being downloaded.</source>
        <translation>Die Gruppenliste wird heruntergeladen.</translation>
    </message>
</context>
<context>
    <name>DataFolder</name>
    <message>
        <source>The server name &quot;%1&quot; cannot be used as a file name; the list was not downloaded.</source>
        <translation>Der Servername „%1“ taugt nicht als Dateiname; die Liste wurde nicht heruntergeladen.</translation>
    </message>
</context>
<context>
    <name>FileAccess</name>
    <message>
        <source>it is a symbolic link; nothing was written through it</source>
        <translation>sie ist ein symbolischer Link; über ihn wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>it is not a regular file; nothing was written to it</source>
        <translation>sie ist keine gewöhnliche Datei; es wurde nichts hineingeschrieben</translation>
    </message>
    <message>
        <source>the folder cannot be created</source>
        <translation>der Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>das ist kein Ordner</translation>
    </message>
</context>
<context>
    <name>GroupLabels</name>
    <message>
        <source>%1 News Groups:</source>
        <translation>%1 Newsgroups:</translation>
    </message>
    <message>
        <source>%1 Groups:</source>
        <translation>%1 Gruppen:</translation>
    </message>
    <message>
        <source>%1 Group(s)</source>
        <translation>%1 Gruppe(n)</translation>
    </message>
</context>
<context>
    <name>GroupListFile</name>
    <message>
        <source>the group name &quot;%1&quot; holds a double quote together with a comma, a line break or a leading blank, which a list file cannot hold</source>
        <translation>der Gruppenname „%1“ enthält ein doppeltes Anführungszeichen zusammen mit einem Komma, einem Zeilenumbruch oder einem führenden Leerzeichen; das kann eine Listendatei nicht speichern</translation>
    </message>
</context>
<context>
    <name>GroupListFileReader</name>
    <message>
        <source>%1: a quoted item is not closed before the end of the file</source>
        <translation>%1: Ein Eintrag in Anführungszeichen wird vor dem Dateiende nicht geschlossen</translation>
    </message>
</context>
<context>
    <name>HeaderFields</name>
    <message>
        <source>&quot;%1&quot; is not a header name: a name is made of printable ASCII characters without blanks or colons.</source>
        <translation>„%1“ ist kein Headername: Ein Name besteht aus druckbaren ASCII-Zeichen ohne Leerzeichen und Doppelpunkte.</translation>
    </message>
    <message>
        <source>The header name &quot;%1&quot; is too long: at most %2 characters.</source>
        <translation>Der Headername „%1“ ist zu lang: höchstens %2 Zeichen.</translation>
    </message>
    <message>
        <source>%1 is written by the program itself and cannot be added.</source>
        <translation>%1 schreibt das Programm selbst; dieser Header kann nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>%1 has a field of its own: fill that in instead.</source>
        <translation>%1 hat ein eigenes Feld: Füllen Sie stattdessen dieses aus.</translation>
    </message>
    <message>
        <source>The value of %1 holds a line break: a header field is one line.</source>
        <translation>Der Wert von %1 enthält einen Zeilenumbruch: Ein Headerfeld ist eine Zeile.</translation>
    </message>
    <message>
        <source>%1 has no value: write it as &quot;Name: value&quot;.</source>
        <translation>%1 hat keinen Wert: Schreiben Sie ihn als „Name: Wert“.</translation>
    </message>
    <message>
        <source>Reply-To needs an address, for example jane@example.org or Jane Doe &lt;jane@example.org&gt;.</source>
        <translation>Reply-To braucht eine Adresse, zum Beispiel erika@example.org oder Erika Mustermann &lt;erika@example.org&gt;.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a header: write it as &quot;Name: value&quot;.</source>
        <translation>„%1“ ist kein Header: Schreiben Sie ihn als „Name: Wert“.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>At most %1 further headers can be added.</source>
        <translation>Höchstens %1 weitere Header können hinzugefügt werden.</translation>
    </message>
    <message>
        <source>The signature has %1 lines: on Usenet a signature of more than four lines is thought impolite.</source>
        <translation>Die Signatur hat %1 Zeilen: Im Usenet gilt eine Signatur von mehr als vier Zeilen als unhöflich.</translation>
    </message>
</context>
<context>
    <name>HeadersDialog</name>
    <message numerus="yes">
        <source>%n further header(s)</source>
        <translation>
            <numerusform>%n weiterer Header</numerusform>
            <numerusform>%n weitere Header</numerusform>
        </translation>
    </message>
    <message>
        <source>Signature</source>
        <translation>Signatur</translation>
    </message>
    <message>
        <source>Organization</source>
        <translation>Organisation</translation>
    </message>
    <message>
        <source>Reply-To</source>
        <translation>Antwort an</translation>
    </message>
    <message>
        <source>Expires %1</source>
        <translation>Verfallsdatum %1</translation>
    </message>
    <message>
        <source>Archive: no</source>
        <translation>Nicht archivieren</translation>
    </message>
    <message>
        <source>No signature or further headers.</source>
        <translation>Keine Signatur und keine weiteren Header.</translation>
    </message>
</context>
<context>
    <name>JournalReader</name>
    <message>
        <source>This is not a posting run journal.</source>
        <translation>Das ist kein Journal eines Sendelaufs.</translation>
    </message>
    <message>
        <source>Line %1 of the journal is damaged.</source>
        <translation>Zeile %1 des Journals ist beschädigt.</translation>
    </message>
    <message>
        <source>The journal is empty.</source>
        <translation>Das Journal ist leer.</translation>
    </message>
    <message>
        <source>%1: a run journal is never read through a symbolic link.</source>
        <translation>%1: Ein Journal wird nie über einen symbolischen Link gelesen.</translation>
    </message>
    <message>
        <source>it is not a regular file, so it is not resumed.</source>
        <translation>es ist keine gewöhnliche Datei und wird daher nicht fortgesetzt.</translation>
    </message>
    <message>
        <source>it belongs to another user (user id %1), so it is not resumed: a run journal decides what is posted, and only its owner&apos;s are trusted.</source>
        <translation>es gehört einem anderen Benutzer (Benutzer-ID %1) und wird daher nicht fortgesetzt: Ein Journal bestimmt, was gesendet wird, und nur den eigenen wird vertraut.</translation>
    </message>
    <message>
        <source>others can write to it, so it is not resumed: anyone could have changed what it posts.</source>
        <translation>andere können hineinschreiben, daher wird es nicht fortgesetzt: Jeder könnte geändert haben, was es sendet.</translation>
    </message>
    <message>
        <source>others can write to its folder %1, so it is not resumed: anyone could have put it there.</source>
        <translation>andere können in seinen Ordner %1 schreiben, daher wird es nicht fortgesetzt: Jeder könnte es dort abgelegt haben.</translation>
    </message>
</context>
<context>
    <name>LogonStore</name>
    <message>
        <source>The stored password for %1 could not be read.</source>
        <translation>Das gespeicherte Passwort für %1 konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>There is no password key to protect the password for %1 with.</source>
        <translation>Es gibt keinen Passwortschlüssel, der das Passwort für %1 schützen könnte.</translation>
    </message>
</context>
<context>
    <name>MessageId</name>
    <message>
        <source>This is not a domain name: it needs at least one dot, and letters, digits and hyphens only.</source>
        <translation>Das ist kein Domainname: Er braucht mindestens einen Punkt und darf nur Buchstaben, Ziffern und Bindestriche enthalten.</translation>
    </message>
    <message>
        <source>This name is reserved for examples, tests or local use; servers that check Message-IDs refuse it.</source>
        <translation>Dieser Name ist für Beispiele, Tests oder lokale Zwecke reserviert; Server, die Message-IDs prüfen, lehnen ihn ab.</translation>
    </message>
</context>
<context>
    <name>PostInputs</name>
    <message>
        <source>Sender Name</source>
        <translation>Absendername</translation>
    </message>
    <message>
        <source>Sender Email Address</source>
        <translation>E-Mail-Adresse des Absenders</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>News Groups</source>
        <translation>Newsgroups</translation>
    </message>
    <message>
        <source>Missing Information<byte value="xd"/>Please Check Your Settings</source>
        <translation>Angaben fehlen<byte value="xd"/>Bitte prüfen Sie Ihre Einstellungen</translation>
    </message>
    <message>
        <source><byte value="xd"/>Still empty: %1</source>
        <translation><byte value="xd"/>Noch leer: %1</translation>
    </message>
    <message>
        <source>The message is %1 bytes long, more than %2 bytes; news servers commonly refuse far less.</source>
        <translation>Die Nachricht ist %1 Bytes lang, mehr als %2 Bytes; Nachrichtenserver lehnen oft schon viel weniger ab.</translation>
    </message>
</context>
<context>
    <name>PostPlan</name>
    <message>
        <source>%1 %2: the input is larger than %3 bytes, more than any group list this program reads.</source>
        <translation>%1 %2: Die Eingabe ist größer als %3 Bytes, mehr als jede Gruppenliste, die dieses Programm liest.</translation>
    </message>
    <message>
        <source>%1 %2: the input is larger than %3 bytes, more than any message this program reads.</source>
        <translation>%1 %2: Die Eingabe ist größer als %3 Bytes, mehr als jede Nachricht, die dieses Programm liest.</translation>
    </message>
    <message>
        <source>%1 -: standard input cannot be read.</source>
        <translation>%1 -: Die Standardeingabe kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 %2: the file cannot be read (%3).</source>
        <translation>%1 %2: Die Datei kann nicht gelesen werden (%3).</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>line %1 is longer than %2 bytes; no group name is that long.</source>
        <translation>Zeile %1 ist länger als %2 Bytes; so lang ist kein Gruppenname.</translation>
    </message>
    <message>
        <source>the list holds more than %1 groups, more than this program posts to.</source>
        <translation>die Liste enthält mehr als %1 Gruppen, mehr als dieses Programm bedient.</translation>
    </message>
    <message>
        <source>--body %1: %2 Confirm with --yes to post it all the same.</source>
        <translation>--body %1: %2 Bestätigen Sie mit --yes, um trotzdem zu senden.</translation>
    </message>
    <message>
        <source>--body %1: the text holds a NUL byte, which no article may carry (is it a binary file?).</source>
        <translation>--body %1: Der Text enthält ein NUL-Byte, das kein Beitrag enthalten darf (ist es eine Binärdatei?).</translation>
    </message>
    <message>
        <source>--body %1: the message text is empty.</source>
        <translation>--body %1: Der Nachrichtentext ist leer.</translation>
    </message>
    <message>
        <source>--groups %1: the list holds no group.</source>
        <translation>--groups %1: Die Liste enthält keine Gruppe.</translation>
    </message>
    <message>
        <source>: the text holds a NUL byte, which no article may carry (is it a binary file?).</source>
        <translation>: Der Text enthält ein NUL-Byte, das kein Beitrag enthalten darf (ist es eine Binärdatei?).</translation>
    </message>
</context>
<context>
    <name>PostingRunJournal</name>
    <message>
        <source>The posting run could not keep its journal, so nothing was posted.
%1</source>
        <translation>Der Sendelauf konnte sein Journal nicht führen, daher wurde nichts gesendet.
%1</translation>
    </message>
    <message>
        <source>The posting run was stopped: its journal %1 could not be written, and no article is posted without its record.
%2</source>
        <translation>Der Sendelauf wurde angehalten: Sein Journal %1 konnte nicht geschrieben werden, und ohne Eintrag wird kein Beitrag gesendet.
%2</translation>
    </message>
</context>
<context>
    <name>ProductInfo</name>
    <message>
        <source>Post a single message to multiple Newsgroups. A report is generated to show  success / failed posts.</source>
        <translation>Sendet eine Nachricht an viele Newsgroups. Ein Bericht zeigt, welche Beiträge angenommen und welche abgelehnt wurden.</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
</context>
<context>
    <name>Quorvane::AboutDialog</name>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>&amp;System Info...</source>
        <translation>&amp;Systeminformationen ...</translation>
    </message>
    <message>
        <source>System Information Is Unavailable At This Time</source>
        <translation>Systeminformationen sind derzeit nicht verfügbar</translation>
    </message>
</context>
<context>
    <name>Quorvane::AddServerDialog</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Add New Server.</source>
        <translation>Neuen Server hinzufügen</translation>
    </message>
    <message>
        <source>Server Name:</source>
        <translation>Servername:</translation>
    </message>
    <message>
        <source>User Name: ( If Required )</source>
        <translation>Benutzername: (falls nötig)</translation>
    </message>
    <message>
        <source>Password: ( If Required )</source>
        <translation>Passwort: (falls nötig)</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>S&amp;ecurity:</source>
        <translation>Si&amp;cherheit:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
<context>
    <name>Quorvane::Cli::CheckCommandRunner</name>
    <message>
        <source>Checked on %1: %2.</source>
        <translation>Geprüft auf %1: %2.</translation>
    </message>
</context>
<context>
    <name>Quorvane::Cli::DownloadCommandRunner</name>
    <message>
        <source>Downloading: %1 groups</source>
        <translation>Herunterladen: %1 Gruppen</translation>
    </message>
    <message>
        <source>The server refused the group list: %1</source>
        <translation>Der Server hat die Gruppenliste verweigert: %1</translation>
    </message>
    <message>
        <source>The server closed the connection during the download; the earlier list was kept.</source>
        <translation>Der Server hat die Verbindung während des Herunterladens beendet; die bisherige Liste bleibt erhalten.</translation>
    </message>
    <message>
        <source>The group list could not be written: %1</source>
        <translation>Die Gruppenliste konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>The server wants an account for its group list: %1 (store the account for this server in the window: tick &quot;This server requires me to log on&quot;, type it and press Apply, or without the window: &quot;quorvane servers set-password %2 --user ACCOUNT&quot;).</source>
        <translation>Der Server verlangt ein Konto für seine Gruppenliste: %1 (speichern Sie das Konto für diesen Server im Fenster: „Dieser Server verlangt eine Anmeldung“ ankreuzen, Konto eingeben und „Übernehmen“ drücken, oder ohne Fenster: „quorvane servers set-password %2 --user ACCOUNT“).</translation>
    </message>
</context>
<context>
    <name>Quorvane::Cli::ServerCommands</name>
    <message>
        <source>no encryption</source>
        <translation>keine Verschlüsselung</translation>
    </message>
    <message>
        <source>The password could not be read from standard input.</source>
        <translation>Das Passwort konnte nicht von der Standardeingabe gelesen werden.</translation>
    </message>
    <message>
        <source>The password is longer than 1024 bytes.</source>
        <translation>Das Passwort ist länger als 1024 Bytes.</translation>
    </message>
    <message>
        <source>No password was given (it is read from standard input, or asked for on a terminal).</source>
        <translation>Es wurde kein Passwort angegeben (es wird von der Standardeingabe gelesen oder an einem Terminal abgefragt).</translation>
    </message>
    <message>
        <source>The password holds a control character.</source>
        <translation>Das Passwort enthält ein Steuerzeichen.</translation>
    </message>
    <message>
        <source>No server is stored; add one with &quot;quorvane servers add HOST&quot;.</source>
        <translation>Es ist kein Server gespeichert; fügen Sie einen mit „quorvane servers add HOST“ hinzu.</translation>
    </message>
    <message>
        <source>Unknown server &quot;%1&quot;: &quot;quorvane servers&quot; lists the stored ones.</source>
        <translation>Unbekannter Server „%1“: „quorvane servers“ listet die gespeicherten.</translation>
    </message>
    <message>
        <source>Removed the server %1 with its account and stored password.</source>
        <translation>Der Server %1 wurde mit seinem Konto und dem gespeicherten Passwort entfernt.</translation>
    </message>
    <message>
        <source>The server %1 is stored already; &quot;quorvane servers remove %1&quot; removes it, &quot;quorvane servers set-password %1&quot; changes its password.</source>
        <translation>Der Server %1 ist bereits gespeichert; „quorvane servers remove %1“ entfernt ihn, „quorvane servers set-password %1“ ändert sein Passwort.</translation>
    </message>
    <message>
        <source>The server %1 has no account: give it with --user NAME.</source>
        <translation>Der Server %1 hat kein Konto: Geben Sie es mit --user NAME an.</translation>
    </message>
    <message>
        <source>Password for %1 on %2: </source>
        <translation>Passwort für %1 auf %2: </translation>
    </message>
    <message>
        <source>The password key is in the desktop&apos;s keyring.</source>
        <translation>Der Passwortschlüssel liegt im Schlüsselbund des Desktops.</translation>
    </message>
    <message>
        <source>The password key is in the file %1.</source>
        <translation>Der Passwortschlüssel liegt in der Datei %1.</translation>
    </message>
    <message>
        <source>The password was not stored: there is no password key to protect it with.</source>
        <translation>Das Passwort wurde nicht gespeichert: Es gibt keinen Passwortschlüssel, der es schützen könnte.</translation>
    </message>
    <message>
        <source>Added the server %1: port %2, %3</source>
        <translation>Server %1 hinzugefügt: Port %2, %3</translation>
    </message>
    <message>
        <source>Stored the password of %1 for %2</source>
        <translation>Passwort von %1 für %2 gespeichert</translation>
    </message>
    <message>
        <source>, account %1</source>
        <translation>, Konto %1</translation>
    </message>
    <message>
        <source>; the password opens with the key file %1</source>
        <translation>; das Passwort lässt sich mit der Schlüsseldatei %1 öffnen</translation>
    </message>
</context>
<context>
    <name>Quorvane::Cli::ServerConnector</name>
    <message>
        <source>The server refused the connection: %1</source>
        <translation>Der Server hat die Verbindung abgelehnt: %1</translation>
    </message>
    <message>
        <source>The server refused STARTTLS: %1 (try --security tls --port 563).</source>
        <translation>Der Server hat STARTTLS abgelehnt: %1 (versuchen Sie --security tls --port 563).</translation>
    </message>
    <message>
        <source>The server&apos;s certificate is not trusted (SHA-256 fingerprint %1). If you trust it, run the command again with --trust-fingerprint %1.</source>
        <translation>Dem Zertifikat des Servers wird nicht vertraut (SHA-256-Fingerabdruck %1). Wenn Sie ihm vertrauen, rufen Sie den Befehl erneut mit --trust-fingerprint %1 auf.</translation>
    </message>
    <message>
        <source>The connection failed: %1 (check the server name and port).</source>
        <translation>Die Verbindung ist fehlgeschlagen: %1 (prüfen Sie Servername und Port).</translation>
    </message>
    <message>
        <source>The server broke the protocol: %1</source>
        <translation>Der Server hat das Protokoll verletzt: %1</translation>
    </message>
    <message>
        <source>The server closed the connection before it was ready.</source>
        <translation>Der Server hat die Verbindung beendet, bevor er bereit war.</translation>
    </message>
    <message>
        <source>The server refused the logon: %1 (check the account and password stored for the server; &quot;quorvane servers set-password %2&quot; stores them again).</source>
        <translation>Der Server hat die Anmeldung abgelehnt: %1 (prüfen Sie Konto und Passwort, die für den Server gespeichert sind; „quorvane servers set-password %2“ speichert sie neu).</translation>
    </message>
    <message>
        <source>The connection failed: %1</source>
        <translation>Die Verbindung ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Unknown server &quot;%1&quot;: &quot;quorvane servers&quot; lists the stored ones; &quot;quorvane servers add&quot; adds one.</source>
        <translation>Unbekannter Server „%1“: „quorvane servers“ listet die gespeicherten; „quorvane servers add“ fügt einen hinzu.</translation>
    </message>
    <message>
        <source>The password stored for %1 cannot be read with the password key at hand: its key is in the desktop&apos;s keyring, which cannot be reached here (as under cron or a timer), or in another key file. To use the account where no keyring is reachable, store its password once with &quot;quorvane servers set-password %1 --key-file FILE&quot;.</source>
        <translation>Das für %1 gespeicherte Passwort lässt sich mit dem vorhandenen Passwortschlüssel nicht lesen: Sein Schlüssel liegt im Schlüsselbund des Desktops, der hier nicht erreichbar ist (wie unter cron oder einem Timer), oder in einer anderen Schlüsseldatei. Um das Konto dort zu nutzen, wo kein Schlüsselbund erreichbar ist, speichern Sie sein Passwort einmal mit „quorvane servers set-password %1 --key-file FILE“.</translation>
    </message>
</context>
<context>
    <name>Quorvane::ConnectionAdvice</name>
    <message>
        <source>Connection failed</source>
        <translation>Verbindung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Connection refused</source>
        <translation>Verbindung abgelehnt</translation>
    </message>
    <message>
        <source>Server not found</source>
        <translation>Server nicht gefunden</translation>
    </message>
    <message>
        <source>No answer from the server</source>
        <translation>Keine Antwort vom Server</translation>
    </message>
    <message>
        <source>Secure connection failed</source>
        <translation>Sichere Verbindung fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>Quorvane::ConnectionController</name>
    <message>
        <source>The server sent something that is not a news server&apos;s reply, so the connection was closed: %1</source>
        <translation>Der Server hat etwas gesendet, das keine Antwort eines Nachrichtenservers ist; die Verbindung wurde daher beendet: %1</translation>
    </message>
    <message>
        <source>Authorizing. Please Wait.....</source>
        <translation>Anmeldung läuft. Bitte warten ...</translation>
    </message>
    <message>
        <source>You may now proceed</source>
        <translation>Sie können jetzt fortfahren</translation>
    </message>
    <message>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>The certificate of %1 could not be verified.

Issued by: %2
Subject: %3
SHA-256 fingerprint: %4

Problems:
</source>
        <translation>Das Zertifikat von %1 konnte nicht überprüft werden.

Ausgestellt von: %2
Inhaber: %3
SHA-256-Fingerabdruck: %4

Probleme:
</translation>
    </message>
    <message>
        <source>
Trust this certificate for %1 from now on and connect again?</source>
        <translation>
Diesem Zertifikat für %1 künftig vertrauen und erneut verbinden?</translation>
    </message>
    <message>
        <source>The connection is compressed (COMPRESS DEFLATE).</source>
        <translation>Die Verbindung ist komprimiert (COMPRESS DEFLATE).</translation>
    </message>
    <message>
        <source>Connection: Closed</source>
        <translation>Verbindung: getrennt</translation>
    </message>
    <message>
        <source>Connection: Connecting</source>
        <translation>Verbindung: wird aufgebaut</translation>
    </message>
    <message>
        <source>Connection: Connected</source>
        <translation>Verbindung: verbunden</translation>
    </message>
</context>
<context>
    <name>Quorvane::DownloadController</name>
    <message>
        <source>The server closed the connection during the download; the earlier list was kept.</source>
        <translation>Der Server hat die Verbindung während des Herunterladens beendet; die bisherige Liste bleibt erhalten.</translation>
    </message>
    <message>
        <source>The server answered the request for its group list with:
%1

This server needs an account: tick &apos;This server requires me to log on&apos; on the News Server page, type the account name and password, press Apply and connect again.</source>
        <translation>Der Server hat die Anfrage nach seiner Gruppenliste so beantwortet:
%1

Dieser Server verlangt ein Konto: Kreuzen Sie auf der Seite Nachrichtenserver „Dieser Server verlangt eine Anmeldung“ an, geben Sie Benutzername und Passwort ein, drücken Sie „Übernehmen“ und verbinden Sie erneut.</translation>
    </message>
</context>
<context>
    <name>Quorvane::DownloadJob</name>
    <message>
        <source>No server is named for the download.</source>
        <translation>Für das Herunterladen ist kein Server angegeben.</translation>
    </message>
</context>
<context>
    <name>Quorvane::DownloadNotice</name>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Downloading Groups from %1</source>
        <translation>Gruppen werden von %1 heruntergeladen</translation>
    </message>
    <message>
        <source> Found... %1 Newsgroups</source>
        <translation> Gefunden ... %1 Newsgroups</translation>
    </message>
</context>
<context>
    <name>Quorvane::FilterDialog</name>
    <message>
        <source>Search descriptions too</source>
        <translation>Auch in Beschreibungen suchen</translation>
    </message>
    <message>
        <source>&amp;Filter </source>
        <translation>&amp;Filtern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>Display only Newsgroups which contain :</source>
        <translation>Nur Newsgroups anzeigen, die Folgendes enthalten:</translation>
    </message>
    <message>
        <source>Hide Newsgroups which contain :</source>
        <translation>Newsgroups ausblenden, die Folgendes enthalten:</translation>
    </message>
    <message>
        <source>%1  Not Found</source>
        <translation>%1  nicht gefunden</translation>
    </message>
</context>
<context>
    <name>Quorvane::GroupFilterRun</name>
    <message>
        <source>The list changed while it was being filtered; nothing was removed.</source>
        <translation>Die Liste hat sich während des Filterns geändert; es wurde nichts entfernt.</translation>
    </message>
</context>
<context>
    <name>Quorvane::GroupListController</name>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Textdateien (*.txt)</translation>
    </message>
    <message>
        <source>Open List</source>
        <translation>Liste öffnen</translation>
    </message>
    <message>
        <source>Save List</source>
        <translation>Liste speichern</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Undo keeps the last %1 changes, and earlier lists up to %2 MB</source>
        <translation>Rückgängig behält die letzten %1 Änderungen und frühere Listen bis %2 MB</translation>
    </message>
    <message>
        <source>Undo the last change. Older changes are no longer kept: %1.</source>
        <translation>Die letzte Änderung rückgängig machen. Ältere Änderungen sind nicht mehr gespeichert: %1.</translation>
    </message>
    <message>
        <source>Nothing more to undo: older changes are no longer kept (%1).</source>
        <translation>Nichts mehr rückgängig zu machen: Ältere Änderungen sind nicht mehr gespeichert (%1).</translation>
    </message>
    <message>
        <source>The file could not be read completely.</source>
        <translation>Die Datei konnte nicht vollständig gelesen werden.</translation>
    </message>
    <message>
        <source>No results</source>
        <translation>Keine Ergebnisse</translation>
    </message>
    <message>
        <source>There are no results to be exported.</source>
        <translation>Es gibt keine Ergebnisse zum Exportieren.</translation>
    </message>
    <message>
        <source>The list could not be saved: %1</source>
        <translation>Die Liste konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>No List Loaded</source>
        <translation>Keine Liste geladen</translation>
    </message>
    <message>
        <source>No List Loaded ..</source>
        <translation>Keine Liste geladen.</translation>
    </message>
</context>
<context>
    <name>Quorvane::GroupListModel</name>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
</context>
<context>
    <name>Quorvane::GroupListSaver</name>
    <message>
        <source>the list changed while it was being written; the file was left as it was</source>
        <translation>die Liste hat sich während des Schreibens geändert; die Datei blieb unverändert</translation>
    </message>
</context>
<context>
    <name>Quorvane::GroupListView</name>
    <message>
        <source>Groups</source>
        <translation>Gruppen</translation>
    </message>
</context>
<context>
    <name>Quorvane::GroupsPage</name>
    <message>
        <source>Open &amp;List</source>
        <translation>&amp;Liste öffnen</translation>
    </message>
    <message>
        <source>&amp;Save List</source>
        <translation>Liste &amp;speichern</translation>
    </message>
    <message>
        <source>F&amp;ilter Groups</source>
        <translation>Gruppen &amp;filtern</translation>
    </message>
    <message>
        <source>Delete Selected Group</source>
        <translation>Ausgewählte Gruppe löschen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Do&amp;wnload News Groups</source>
        <translation>&amp;Newsgroups herunterladen</translation>
    </message>
    <message>
        <source>&amp;Open List…</source>
        <translation>&amp;Liste öffnen …</translation>
    </message>
    <message>
        <source>&amp;Save List…</source>
        <translation>Liste &amp;speichern …</translation>
    </message>
    <message>
        <source>&amp;Filter Groups…</source>
        <translation>Gruppen &amp;filtern …</translation>
    </message>
</context>
<context>
    <name>Quorvane::HeadersDialog</name>
    <message>
        <source>Headers and Signature</source>
        <translation>Header und Signatur</translation>
    </message>
    <message>
        <source>Si&amp;gnature (after a line &quot;-- &quot;):</source>
        <translation>&amp;Signatur (nach einer Zeile „-- “):</translation>
    </message>
    <message>
        <source>From a &amp;file…</source>
        <translation>Aus einer &amp;Datei …</translation>
    </message>
    <message>
        <source>&amp;Organization:</source>
        <translation>O&amp;rganisation:</translation>
    </message>
    <message>
        <source>&amp;Reply-To:</source>
        <translation>Antwort a&amp;n (Reply-To):</translation>
    </message>
    <message>
        <source>an address, or Name &lt;address&gt;</source>
        <translation>eine Adresse oder Name &lt;Adresse&gt;</translation>
    </message>
    <message>
        <source>&amp;Expires:</source>
        <translation>&amp;Verfallsdatum:</translation>
    </message>
    <message>
        <source>Expires</source>
        <translation>Verfallsdatum</translation>
    </message>
    <message>
        <source>F&amp;urther headers, one &quot;Name: value&quot; a line:</source>
        <translation>&amp;Weitere Header, je Zeile ein „Name: Wert“:</translation>
    </message>
    <message>
        <source>Ask &amp;archives not to keep this article</source>
        <translation>Archive bitten, diesen Beitrag nicht aufzu&amp;bewahren</translation>
    </message>
    <message>
        <source>Signature from a File</source>
        <translation>Signatur aus einer Datei</translation>
    </message>
    <message>
        <source>it is larger than %1 KiB, more than any signature.</source>
        <translation>sie ist größer als %1 KiB, mehr als jede Signatur.</translation>
    </message>
    <message>
        <source>it holds a NUL byte (is it a binary file?).</source>
        <translation>sie enthält ein NUL-Byte (ist es eine Binärdatei?).</translation>
    </message>
    <message>
        <source>The signature cannot be read from %1: %2</source>
        <translation>Die Signatur kann nicht aus %1 gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>Quorvane::LogonStore</name>
    <message>
        <source>The stored password for %1 could not be read: %2</source>
        <translation>Das gespeicherte Passwort für %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>its key file %1 is missing.</source>
        <translation>seine Schlüsseldatei %1 fehlt.</translation>
    </message>
</context>
<context>
    <name>Quorvane::MainWindow</name>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>News Server</source>
        <translation>Nachrichtenserver</translation>
    </message>
    <message>
        <source>News Groups</source>
        <translation>Newsgroups</translation>
    </message>
    <message>
        <source>User Information</source>
        <translation>Absender</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Post Message</source>
        <translation>Senden</translation>
    </message>
</context>
<context>
    <name>Quorvane::ManualWindow</name>
    <message>
        <source>%1 Manual</source>
        <translation>Handbuch zu %1</translation>
    </message>
    <message>
        <source>Open in &amp;Web Browser</source>
        <translation>Im &amp;Webbrowser öffnen</translation>
    </message>
    <message>
        <source>No web browser could be started to show %1. The manual stays open here.</source>
        <translation>Es ließ sich kein Webbrowser starten, um %1 anzuzeigen. Das Handbuch bleibt hier geöffnet.</translation>
    </message>
</context>
<context>
    <name>Quorvane::MessagePage</name>
    <message>
        <source>&amp;Subject:</source>
        <translation>Be&amp;treff:</translation>
    </message>
    <message>
        <source>&amp;Message:</source>
        <translation>&amp;Nachricht:</translation>
    </message>
    <message>
        <source>Follo&amp;wup-To:</source>
        <translation>Fo&amp;llowup-To:</translation>
    </message>
    <message>
        <source>optional: where replies go, e.g. misc.test</source>
        <translation>optional: wohin Antworten gehen, z. B. de.test</translation>
    </message>
    <message>
        <source>Wr&amp;ap at 72</source>
        <translation>Bei 72 &amp;umbrechen</translation>
    </message>
    <message>
        <source>Headers and Si&amp;gnature…</source>
        <translation>Header und &amp;Signatur …</translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) longer than %1 characters: many newsreaders show such lines cut off or broken badly.</source>
        <translation>
            <numerusform>%n Zeile ist länger als %1 Zeichen: Viele Newsreader zeigen solche Zeilen abgeschnitten oder schlecht umbrochen.</numerusform>
            <numerusform>%n Zeilen sind länger als %1 Zeichen: Viele Newsreader zeigen solche Zeilen abgeschnitten oder schlecht umbrochen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Quorvane::NntpSession</name>
    <message>
        <source>The server answered without encryption: choose no encryption or port 119.</source>
        <translation>Der Server hat unverschlüsselt geantwortet: Wählen Sie keine Verschlüsselung oder Port 119.</translation>
    </message>
    <message numerus="yes">
        <source>The server sent no greeting within %n second(s) on port 563, the port of encrypted connections: choose TLS, or port 119 for no encryption.</source>
        <translation>
            <numerusform>Der Server hat auf Port 563, dem Port verschlüsselter Verbindungen, binnen %n Sekunde keine Begrüßung gesendet: Wählen Sie TLS oder Port 119 ohne Verschlüsselung.</numerusform>
            <numerusform>Der Server hat auf Port 563, dem Port verschlüsselter Verbindungen, binnen %n Sekunden keine Begrüßung gesendet: Wählen Sie TLS oder Port 119 ohne Verschlüsselung.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Quorvane::PageNavigator</name>
    <message>
        <source>Welcome</source>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>News Server:</source>
        <translation>Nachrichtenserver:</translation>
    </message>
    <message>
        <source>News Groups</source>
        <translation>Newsgroups</translation>
    </message>
    <message>
        <source>User Information</source>
        <translation>Absender</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>Post message</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Select a News Server or add a new server</source>
        <translation>Wählen Sie einen Nachrichtenserver oder fügen Sie einen neuen hinzu</translation>
    </message>
    <message>
        <source>List Of News Groups </source>
        <translation>Liste der Newsgroups</translation>
    </message>
    <message>
        <source>Enter Your User Information</source>
        <translation>Geben Sie Ihre Absenderangaben ein</translation>
    </message>
    <message>
        <source>Type The Subject and Body Of Your Message</source>
        <translation>Geben Sie Betreff und Text Ihrer Nachricht ein</translation>
    </message>
    <message>
        <source>Post Your Message</source>
        <translation>Senden Sie Ihre Nachricht</translation>
    </message>
</context>
<context>
    <name>Quorvane::PastRunsController</name>
    <message>
        <source>There is no connection: connect to the server on the News Server page first.</source>
        <translation>Es besteht keine Verbindung: Verbinden Sie sich zuerst auf der Seite Nachrichtenserver mit dem Server.</translation>
    </message>
    <message>
        <source>The run went to %1 (port %2), but the window is connected to %3 (port %4): connect to %1 on the News Server page first.</source>
        <translation>Der Lauf ging an %1 (Port %2), das Fenster ist aber mit %3 (Port %4) verbunden: Verbinden Sie sich zuerst auf der Seite Nachrichtenserver mit %1.</translation>
    </message>
    <message>
        <source>A withdrawal of this run was interrupted. Finish it (%1 article(s) left)?</source>
        <translation>Eine Rücknahme dieses Laufs wurde unterbrochen. Abschließen (%1 Beiträge offen)?</translation>
    </message>
    <message>
        <source>cancel sent</source>
        <translation>Cancel gesendet</translation>
    </message>
    <message>
        <source>cancel refused</source>
        <translation>Cancel abgelehnt</translation>
    </message>
    <message>
        <source>cancel without an answer</source>
        <translation>Cancel ohne Antwort</translation>
    </message>
    <message>
        <source>Withdrawal of %1: %2 cancel(s) sent, %3 refused.</source>
        <translation>Rücknahme von %1: %2 Cancel gesendet, %3 abgelehnt.</translation>
    </message>
    <message>
        <source> A server&apos;s 240 is no proof: Check tells whether the articles are gone.</source>
        <translation> Eine 240 des Servers ist kein Beweis: „Prüfen“ zeigt, ob die Beiträge weg sind.</translation>
    </message>
    <message>
        <source> It did not finish; Withdraw again finishes it.</source>
        <translation> Sie wurde nicht beendet; erneutes „Zurückziehen“ beendet sie.</translation>
    </message>
    <message>
        <source> The cancels carry no Cancel-Key.</source>
        <translation> Die Cancels tragen keinen Cancel-Key.</translation>
    </message>
    <message>
        <source>Checked on %1: %2.</source>
        <translation>Geprüft auf %1: %2.</translation>
    </message>
    <message>
        <source>A run is going on: a correction can be prepared once it has ended.</source>
        <translation>Ein Sendelauf ist im Gange: Eine Korrektur lässt sich vorbereiten, sobald er beendet ist.</translation>
    </message>
</context>
<context>
    <name>Quorvane::PastRunsDialog</name>
    <message>
        <source>Past Runs</source>
        <translation>Frühere Sendeläufe</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Posted</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <source>Since</source>
        <translation>Seitdem</translation>
    </message>
    <message>
        <source>&amp;Withdraw…</source>
        <translation>&amp;Zurückziehen …</translation>
    </message>
    <message>
        <source>&amp;Correct…</source>
        <translation>&amp;Korrigieren …</translation>
    </message>
    <message>
        <source>C&amp;heck</source>
        <translation>&amp;Prüfen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Remove the run %1 from the history? Its articles stay on the server, and it can no longer be withdrawn or corrected from here.</source>
        <translation>Den Lauf %1 aus dem Verlauf entfernen? Seine Beiträge bleiben auf dem Server, und er kann von hier aus nicht mehr zurückgezogen oder korrigiert werden.</translation>
    </message>
    <message>
        <source>Reading the run history…</source>
        <translation>Die früheren Sendeläufe werden gelesen …</translation>
    </message>
</context>
<context>
    <name>Quorvane::PostPage</name>
    <message>
        <source>Press The Button To Post Your Articles.</source>
        <translation>Drücken Sie die Schaltfläche, um Ihre Beiträge zu senden.</translation>
    </message>
    <message>
        <source>Seconds between posts</source>
        <translation>Sekunden zwischen den Beiträgen</translation>
    </message>
    <message>
        <source>Post &amp;To Selected Groups.</source>
        <translation>An ausgewählte Gruppen &amp;senden</translation>
    </message>
    <message>
        <source>Post sep&amp;arately to each group</source>
        <translation>An &amp;jede Gruppe einzeln senden</translation>
    </message>
    <message>
        <source>&amp;Crosspost: one article to several groups at once</source>
        <translation>&amp;Crossposting: ein Beitrag an mehrere Gruppen zugleich</translation>
    </message>
    <message>
        <source>&amp;Groups per article</source>
        <translation>&amp;Gruppen pro Beitrag</translation>
    </message>
    <message>
        <source>Pre&amp;view</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Anhalten</translation>
    </message>
    <message>
        <source>Each  post will go every %1 seconds.</source>
        <translation>Alle %1 Sekunden geht ein Beitrag hinaus.</translation>
    </message>
    <message>
        <source>Rep&amp;lace the previous copy</source>
        <translation>Vorherige Kopie e&amp;rsetzen</translation>
    </message>
    <message>
        <source>Post as a New Run &amp;Instead</source>
        <translation>Stattdessen als &amp;neuen Lauf senden</translation>
    </message>
</context>
<context>
    <name>Quorvane::PostingController</name>
    <message>
        <source>A withdrawal or check of a past run is under way; posting waits until it has ended.</source>
        <translation>Eine Rücknahme oder Prüfung eines früheren Laufs ist im Gange; das Senden wartet, bis sie beendet ist.</translation>
    </message>
    <message>
        <source>The Followup-To field cannot be used: %1</source>
        <translation>Das Feld Followup-To ist nicht verwendbar: %1</translation>
    </message>
    <message>
        <source>The articles go without a Cancel-Lock: %1</source>
        <translation>Die Beiträge gehen ohne Cancel-Lock hinaus: %1</translation>
    </message>
    <message>
        <source>Post it anyway?</source>
        <translation>Trotzdem senden?</translation>
    </message>
    <message>
        <source>There is no article to show: %1</source>
        <translation>Es gibt keinen Beitrag zum Anzeigen: %1</translation>
    </message>
    <message>
        <source>The posting mode was changed</source>
        <translation>Die Sendeart wurde geändert</translation>
    </message>
    <message>
        <source>The group list was changed</source>
        <translation>Die Gruppenliste wurde geändert</translation>
    </message>
    <message>
        <source>%1, so the next Post no longer corrects the run %2: it posts a new run to the groups in the list. Choose Correct… in Past Runs again to correct that run.</source>
        <extracomment>%1: what was changed (&quot;The group list was changed&quot;); %2: the id of the past run.</extracomment>
        <translation>%1, daher korrigiert das nächste Senden nicht mehr den Lauf %2, sondern sendet einen neuen Lauf an die Gruppen der Liste. Wählen Sie erneut „Korrigieren …“ unter „Frühere Sendeläufe“, um jenen Lauf zu korrigieren.</translation>
    </message>
    <message>
        <source>Post finishes the interrupted correction of the run %1 (“%2”), with the text it began with.</source>
        <translation>Senden beendet die unterbrochene Korrektur des Laufs %1 („%2“) mit dem Text, mit dem sie begann.</translation>
    </message>
    <message numerus="yes">
        <source>Post sends a replacement for each of the %n article(s) of the run %1 (“%2”), to the same %3 group(s).</source>
        <translation>
            <numerusform>Senden schickt einen Ersatz für %n Beitrag des Laufs %1 („%2“), an dieselbe(n) %3 Gruppe(n).</numerusform>
            <numerusform>Senden schickt je einen Ersatz für die %n Beiträge des Laufs %1 („%2“), an dieselbe(n) %3 Gruppe(n).</numerusform>
        </translation>
    </message>
    <message>
        <source>There is no connection: connect to the server on the News Server page first.</source>
        <translation>Es besteht keine Verbindung: Verbinden Sie sich zuerst auf der Seite Nachrichtenserver mit dem Server.</translation>
    </message>
    <message>
        <source>The run went to %1 (port %2), but the window is connected to %3 (port %4): connect to %1 on the News Server page first.</source>
        <translation>Der Lauf ging an %1 (Port %2), das Fenster ist aber mit %3 (Port %4) verbunden: Verbinden Sie sich zuerst auf der Seite Nachrichtenserver mit %1.</translation>
    </message>
    <message numerus="yes">
        <source>The correction of the run %1 was interrupted. Finish it: send the %n replacement(s) left, with the text it began with?</source>
        <translation>
            <numerusform>Die Korrektur des Laufs %1 wurde unterbrochen. Abschließen und den %n offenen Ersatzbeitrag mit dem Text senden, mit dem sie begann?</numerusform>
            <numerusform>Die Korrektur des Laufs %1 wurde unterbrochen. Abschließen und die %n offenen Ersatzbeiträge mit dem Text senden, mit dem sie begann?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Replace the article in %1 group(s) with the corrected one? Each of the %n article(s) of the run %2 is superseded by a new one.</source>
        <translation>
            <numerusform>Den Beitrag in %1 Gruppe(n) durch den korrigierten ersetzen? %n Beitrag des Laufs %2 wird durch einen neuen ersetzt.</numerusform>
            <numerusform>Den Beitrag in %1 Gruppe(n) durch den korrigierten ersetzen? Jeder der %n Beiträge des Laufs %2 wird durch einen neuen ersetzt.</numerusform>
        </translation>
    </message>
    <message>
        <source>Nothing was sent: the replacements need the key of the earlier articles, and it cannot be had: %1</source>
        <translation>Es wurde nichts gesendet: Die Ersatzbeiträge brauchen den Schlüssel der früheren Beiträge, und der ist nicht zu bekommen: %1</translation>
    </message>
    <message>
        <source>there is no secret.</source>
        <translation>es gibt kein Cancel-Lock-Geheimnis.</translation>
    </message>
    <message>
        <source>Connecting to %1 again for the run…</source>
        <translation>Für den Sendelauf wird erneut mit %1 verbunden …</translation>
    </message>
    <message>
        <source>The posting run is complete: %1 of %2 groups done.</source>
        <translation>Der Sendelauf ist abgeschlossen: %1 von %2 Gruppen erledigt.</translation>
    </message>
    <message>
        <source>The posting run has ended: %1 of %2 groups done, %3 left in the list.</source>
        <translation>Der Sendelauf ist beendet: %1 von %2 Gruppen erledigt, %3 noch in der Liste.</translation>
    </message>
    <message>
        <source>Posting run ended</source>
        <translation>Sendelauf beendet</translation>
    </message>
</context>
<context>
    <name>Quorvane::PostingRun</name>
    <message>
        <source>%1 Remaining ...</source>
        <translation>Noch %1 ...</translation>
    </message>
    <message>
        <source>The group list is empty.</source>
        <translation>Die Gruppenliste ist leer.</translation>
    </message>
</context>
<context>
    <name>Quorvane::PreferencesDialog</name>
    <message>
        <source>Preferences.</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>All Groups</source>
        <translation>Alle Gruppen</translation>
    </message>
    <message>
        <source>Moderated Groups Only</source>
        <translation>Nur moderierte Gruppen</translation>
    </message>
    <message>
        <source>Exclude Moderated Groups</source>
        <translation>Moderierte Gruppen ausschließen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>Quorvane::PreviewDialog</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>The article as it will be posted</source>
        <translation>Der Beitrag, wie er gesendet wird</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>Quorvane::RunCheck</name>
    <message>
        <source>There is no connection to the news server.</source>
        <translation>Es besteht keine Verbindung zum Nachrichtenserver.</translation>
    </message>
</context>
<context>
    <name>Quorvane::SaveProblemBanner</name>
    <message>
        <source> Free space there: %1.</source>
        <translation> Freier Platz dort: %1.</translation>
    </message>
    <message>
        <source>Not saved: %1%2</source>
        <translation>Nicht gespeichert: %1%2</translation>
    </message>
</context>
<context>
    <name>Quorvane::SavedPostingController</name>
    <message>
        <source>A posting run is going on; a saved posting can be opened once it has ended.</source>
        <translation>Ein Sendelauf ist im Gange; ein gespeichertes Posting lässt sich öffnen, sobald er beendet ist.</translation>
    </message>
    <message>
        <source>The posting was saved for the server &quot;%1&quot;, which is not in the server list.</source>
        <translation>Das Posting wurde für den Server „%1“ gespeichert, der nicht in der Serverliste steht.</translation>
    </message>
    <message>
        <source>The posting was saved for the server &quot;%1&quot;: disconnect, then connect to it to post there.</source>
        <translation>Das Posting wurde für den Server „%1“ gespeichert: Trennen Sie die Verbindung und verbinden Sie sich mit ihm, um dort zu senden.</translation>
    </message>
    <message>
        <source>Save Posting</source>
        <translation>Posting speichern</translation>
    </message>
    <message>
        <source>Save the posting as:</source>
        <translation>Posting speichern als:</translation>
    </message>
    <message>
        <source>There is no saved posting yet; &quot;Save Posting…&quot; saves the pages under a name.</source>
        <translation>Es gibt noch kein gespeichertes Posting; „Posting speichern …“ speichert die Seiten unter einem Namen.</translation>
    </message>
    <message>
        <source>Open Posting</source>
        <translation>Posting öffnen</translation>
    </message>
    <message>
        <source>Open the saved posting:</source>
        <translation>Gespeichertes Posting öffnen:</translation>
    </message>
</context>
<context>
    <name>Quorvane::ServerList</name>
    <message>
        <source>There is no server number %1 in the list.</source>
        <translation>In der Liste gibt es keinen Server Nummer %1.</translation>
    </message>
    <message>
        <source>The server list could not be saved: %1</source>
        <translation>Die Serverliste konnte nicht gespeichert werden: %1</translation>
    </message>
</context>
<context>
    <name>Quorvane::ServerPage</name>
    <message>
        <source>Acco&amp;unt Name:</source>
        <translation>Ben&amp;utzername:</translation>
    </message>
    <message>
        <source>Pass&amp;word:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>Appl&amp;y</source>
        <translation>Übernehme&amp;n</translation>
    </message>
    <message>
        <source>Your password will be sent unencrypted</source>
        <translation>Ihr Passwort wird unverschlüsselt übertragen</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>D&amp;isconnect</source>
        <translation>T&amp;rennen</translation>
    </message>
    <message>
        <source>&amp;Add Server</source>
        <translation>Server hinzu&amp;fügen</translation>
    </message>
    <message>
        <source>Choose a &amp;Server from the list</source>
        <translation>&amp;Server aus der Liste wählen</translation>
    </message>
    <message>
        <source>Por&amp;t</source>
        <translation>Por&amp;t</translation>
    </message>
    <message>
        <source>S&amp;ecurity</source>
        <translation>Si&amp;cherheit</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Server requires me to log in</source>
        <translation>Anmeldung am Server</translation>
    </message>
    <message>
        <source>This server requires me to &amp;log on</source>
        <translation>Dieser Server verlangt eine &amp;Anmeldung</translation>
    </message>
    <message>
        <source>Choose a server from the list before connecting.</source>
        <translation>Wählen Sie vor dem Verbinden einen Server aus der Liste.</translation>
    </message>
    <message>
        <source>The port must be a whole number from 1 to 65535.</source>
        <translation>Der Port muss eine ganze Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <source>Delete Ser&amp;ver</source>
        <translation>Server &amp;löschen</translation>
    </message>
</context>
<context>
    <name>Quorvane::ServerPageController</name>
    <message>
        <source>Missing Details</source>
        <translation>Angaben fehlen</translation>
    </message>
    <message>
        <source>Select a server from the list first.</source>
        <translation>Wählen Sie zuerst einen Server aus der Liste.</translation>
    </message>
    <message>
        <source>The logon details for %1 were not stored: there is no password key to protect the password with.</source>
        <translation>Die Anmeldedaten für %1 wurden nicht gespeichert: Es gibt keinen Passwortschlüssel, der das Passwort schützen könnte.</translation>
    </message>
    <message>
        <source>The password for %1 was not stored: there is no password key to protect it with.</source>
        <translation>Das Passwort für %1 wurde nicht gespeichert: Es gibt keinen Passwortschlüssel, der es schützen könnte.</translation>
    </message>
    <message>
        <source>Select a server from the list to delete</source>
        <translation>Wählen Sie den zu löschenden Server aus der Liste</translation>
    </message>
    <message>
        <source>Delete %1 ?</source>
        <translation>%1 löschen?</translation>
    </message>
</context>
<context>
    <name>Quorvane::SettingsStore</name>
    <message>
        <source>the settings could not be prepared for writing</source>
        <translation>die Einstellungen konnten nicht zum Schreiben vorbereitet werden</translation>
    </message>
    <message>
        <source>the settings could not be written in full (is the temporary folder full?)</source>
        <translation>die Einstellungen konnten nicht vollständig geschrieben werden (ist der temporäre Ordner voll?)</translation>
    </message>
    <message>
        <source>%1: the value of %2 in [%3] is not valid text (it holds half of a UTF-16 surrogate pair), so it was not stored.</source>
        <translation>%1: Der Wert von %2 in [%3] ist kein gültiger Text (er enthält die Hälfte eines UTF-16-Surrogatpaars) und wurde daher nicht gespeichert.</translation>
    </message>
</context>
<context>
    <name>Quorvane::StartUpQuestions</name>
    <message>
        <source>The data folder %1 can be changed by other users of this computer: they could replace your server list, group lists and report. Make it yours alone (chmod 700 on the folder), or start the program with --data-dir and a folder of your own.</source>
        <translation>Der Datenordner %1 kann von anderen Benutzern dieses Rechners geändert werden: Sie könnten Ihre Serverliste, Gruppenlisten und Ihren Bericht ersetzen. Machen Sie ihn zu Ihrem eigenen (chmod 700 auf den Ordner) oder starten Sie das Programm mit --data-dir und einem eigenen Ordner.</translation>
    </message>
    <message>
        <source>The run is neither resumed nor given up here: %1</source>
        <translation>Der Lauf wird hier weder fortgesetzt noch aufgegeben: %1</translation>
    </message>
    <message>
        <source>The run was finished or taken over elsewhere meanwhile: there is nothing left to resume.</source>
        <translation>Der Lauf wurde inzwischen anderswo beendet oder übernommen: Es gibt nichts mehr fortzusetzen.</translation>
    </message>
</context>
<context>
    <name>Quorvane::StatusStrip</name>
    <message>
        <source>&lt;&lt;  &amp;Previous</source>
        <translation>&lt;&lt;  &amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next  &gt;&gt;</source>
        <translation>&amp;Weiter  &gt;&gt;</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>B&amp;eenden</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <source>Stops the posting run once the article under way has its answer</source>
        <translation>Hält den Sendelauf an, sobald der laufende Beitrag seine Antwort hat</translation>
    </message>
</context>
<context>
    <name>Quorvane::UserPage</name>
    <message>
        <source>Sender Details</source>
        <translation>Absenderangaben</translation>
    </message>
    <message>
        <source>&amp;Sender Name:</source>
        <translation>&amp;Absendername:</translation>
    </message>
    <message>
        <source>Sender &amp;Email Address:</source>
        <translation>E-&amp;Mail-Adresse des Absenders:</translation>
    </message>
</context>
<context>
    <name>Quorvane::WelcomePage</name>
    <message>
        <source>Quorvane allows you to post a single message to multiple News Groups</source>
        <translation>Mit Quorvane senden Sie eine Nachricht an viele Newsgroups</translation>
    </message>
</context>
<context>
    <name>Quorvane::WindowChrome</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <translation>&amp;Bericht</translation>
    </message>
    <message>
        <source>Open Report</source>
        <translation>Bericht öffnen</translation>
    </message>
    <message>
        <source>Past Runs…</source>
        <translation>Frühere Sendeläufe …</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Handbuch</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Compress the connection when the server offers it</source>
        <translation>Verbindung komprimieren, wenn der Server es anbietet</translation>
    </message>
    <message>
        <source>Download group descriptions</source>
        <translation>Gruppenbeschreibungen herunterladen</translation>
    </message>
    <message>
        <source>Ask before a run starts</source>
        <translation>Vor dem Start eines Sendelaufs fragen</translation>
    </message>
    <message>
        <source>&amp;Domain for Message-IDs</source>
        <translation>&amp;Domain für Message-IDs</translation>
    </message>
    <message>
        <source>Save Posting…</source>
        <translation>Posting speichern …</translation>
    </message>
    <message>
        <source>Open Posting…</source>
        <translation>Posting öffnen …</translation>
    </message>
    <message>
        <source>E&amp;dit</source>
        <translation>Bearbe&amp;iten</translation>
    </message>
    <message>
        <source>&amp;Ask Before a Run Starts</source>
        <translation>Vor dem Start eines Sendelaufs &amp;fragen</translation>
    </message>
</context>
<context>
    <name>Quorvane::WindowComposition</name>
    <message>
        <source>Waiting for the keyring…</source>
        <translation>Warten auf den Schlüsselbund …</translation>
    </message>
    <message>
        <source>the password key has not arrived yet.</source>
        <translation>der Passwortschlüssel ist noch nicht da.</translation>
    </message>
</context>
<context>
    <name>ReportOpener</name>
    <message>
        <source>There is no report yet. It is written during a posting run, as %1.</source>
        <translation>Es gibt noch keinen Bericht. Er wird während eines Sendelaufs geschrieben, als %1.</translation>
    </message>
    <message>
        <source>No program was found to show the report. It is the text file %1: open it with a text editor.</source>
        <translation>Es wurde kein Programm gefunden, das den Bericht anzeigt. Er ist die Textdatei %1: Öffnen Sie sie mit einem Texteditor.</translation>
    </message>
</context>
<context>
    <name>ResumedServer</name>
    <message>
        <source>port %1, security %2</source>
        <translation>Port %1, Sicherheit %2</translation>
    </message>
    <message>
        <source>The unfinished run&apos;s journal names the server &quot;%1&quot;, which is not in the server list. The run is not resumed: add the server, or give the run up (remove its journal).</source>
        <translation>Das Journal des unfertigen Sendelaufs nennt den Server „%1“, der nicht in der Serverliste steht. Der Lauf wird nicht fortgesetzt: Fügen Sie den Server hinzu oder geben Sie den Lauf auf (löschen Sie sein Journal).</translation>
    </message>
    <message>
        <source>The unfinished run&apos;s journal names &quot;%1&quot; on %2, but the stored server &quot;%1&quot; has %3. The run is not resumed: give it up (remove its journal), or change the stored server (or the port you connect on) to match.</source>
        <translation>Das Journal des unfertigen Sendelaufs nennt „%1“ mit %2, der gespeicherte Server „%1“ hat aber %3. Der Lauf wird nicht fortgesetzt: Geben Sie ihn auf (löschen Sie sein Journal) oder passen Sie den gespeicherten Server (oder den Port, über den Sie verbinden) an.</translation>
    </message>
</context>
<context>
    <name>RunCheck</name>
    <message>
        <source>present</source>
        <translation>vorhanden</translation>
    </message>
    <message>
        <source>gone</source>
        <translation>weg</translation>
    </message>
    <message>
        <source>answer</source>
        <translation>Antwort</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>keine Antwort</translation>
    </message>
    <message>
        <source>%1 present, %2 gone</source>
        <translation>%1 vorhanden, %2 weg</translation>
    </message>
    <message>
        <source>, %1 other answers</source>
        <translation>, %1 andere Antworten</translation>
    </message>
    <message>
        <source>, %1 without an answer</source>
        <translation>, %1 ohne Antwort</translation>
    </message>
</context>
<context>
    <name>RunHistory</name>
    <message>
        <source>%1 could not be kept in the run history (%2).</source>
        <translation>%1 konnte nicht im Verlauf der Sendeläufe aufbewahrt werden (%2).</translation>
    </message>
    <message>
        <source>The run history is empty.</source>
        <translation>Es gibt noch keine früheren Sendeläufe.</translation>
    </message>
    <message>
        <source>There is no run &quot;%1&quot; in the history.</source>
        <translation>Unter den früheren Sendeläufen gibt es keinen Lauf „%1“.</translation>
    </message>
    <message>
        <source>%1 could not be removed.</source>
        <translation>%1 konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>Withdrawal of %1: %2</source>
        <translation>Rücknahme von %1: %2</translation>
    </message>
    <message>
        <source>Correction of %1: %2</source>
        <translation>Korrektur von %1: %2</translation>
    </message>
</context>
<context>
    <name>RunJournal</name>
    <message>
        <source>%1: the journal is in use by a posting run under way.</source>
        <translation>%1: Das Journal gehört zu einem laufenden Sendelauf.</translation>
    </message>
    <message>
        <source>another process</source>
        <translation>einen anderen Prozess</translation>
    </message>
    <message>
        <source>The unfinished run is being resumed already, by %1: wait until it ends.</source>
        <translation>Der unfertige Sendelauf wird bereits fortgesetzt, durch %1: Warten Sie, bis er endet.</translation>
    </message>
    <message>
        <source>The data folder %1 is in use by %2: wait until it ends, then run the command again.</source>
        <translation>Der Datenordner %1 wird durch %2 benutzt: Warten Sie, bis er endet, und rufen Sie den Befehl dann erneut auf.</translation>
    </message>
</context>
<context>
    <name>RunProgress</name>
    <message>
        <source>%1/%2 articles, %3 a minute, about %4 left</source>
        <translation>%1/%2 Beiträge, %3 pro Minute, noch etwa %4</translation>
    </message>
</context>
<context>
    <name>RunProgressTracker</name>
    <message>
        <source>Posting: %1 of %2 groups done</source>
        <translation>Senden: %1 von %2 Gruppen erledigt</translation>
    </message>
    <message>
        <source>%1 · stopping once the article under way has its answer</source>
        <translation>%1 · hält an, sobald der laufende Beitrag seine Antwort hat</translation>
    </message>
    <message>
        <source>%1 · waiting for the last answer</source>
        <translation>%1 · wartet auf die letzte Antwort</translation>
    </message>
    <message>
        <source>%1 · next article in %2 s · about %3 left</source>
        <translation>%1 · nächster Beitrag in %2 s · noch etwa %3</translation>
    </message>
</context>
<context>
    <name>RunRecovery</name>
    <message>
        <source>A posting run to %1 groups did not finish (%2 posted, %3 failed, %4 left). Resume it?</source>
        <translation>Ein Sendelauf an %1 Gruppen wurde nicht beendet (%2 gesendet, %3 abgelehnt, %4 offen). Fortsetzen?</translation>
    </message>
</context>
<context>
    <name>RunTexts</name>
    <message>
        <source>Spam score of this run: %1 (≤ %2 recommended)</source>
        <translation>Spam-Wert dieses Laufs: %1 (≤ %2 empfohlen)</translation>
    </message>
    <message>
        <source>This run scores %1 on the usual spam measure (over %2 is commonly cancelled). Post anyway?</source>
        <translation>Dieser Lauf hat nach dem üblichen Spam-Maß den Wert %1 (über %2 wird meist gecancelt). Trotzdem senden?</translation>
    </message>
    <message>
        <source>Post to %1 groups in %2 articles every %3 seconds?</source>
        <translation>An %1 Gruppen in %2 Beiträgen senden, alle %3 Sekunden?</translation>
    </message>
    <message>
        <source>Post to %1 groups every %2 seconds?</source>
        <translation>An %1 Gruppen senden, alle %2 Sekunden?</translation>
    </message>
    <message>
        <source> The run does not start: post to fewer groups, crosspost them (--crosspost N), or confirm with --yes.</source>
        <translation> Der Lauf startet nicht: Senden Sie an weniger Gruppen, crossposten Sie (--crosspost N) oder bestätigen Sie mit --yes.</translation>
    </message>
    <message>
        <source>Crossposting to more than 3 groups without a Followup-To sends every reply to all of them: name one group here.</source>
        <translation>Ein Crossposting an mehr als 3 Gruppen ohne Followup-To schickt jede Antwort an alle: Nennen Sie hier eine Gruppe.</translation>
    </message>
    <message>
        <source>Whether %1 got the article %2 could not be found out: the server answered &quot;%3&quot;. Check the group in a newsreader before you post to it again.</source>
        <translation>Ob %1 den Beitrag %2 erhalten hat, ließ sich nicht feststellen: Der Server antwortete „%3“. Sehen Sie in einem Newsreader nach, bevor Sie erneut an diese Gruppe senden.</translation>
    </message>
    <message>
        <source>Reconnecting… (attempt %1)</source>
        <translation>Neu verbinden … (Versuch %1)</translation>
    </message>
    <message>
        <source>The connection was lost after %1 of %2 groups; %3 were not posted.</source>
        <translation>Die Verbindung ging nach %1 von %2 Gruppen verloren; %3 wurden nicht gesendet.</translation>
    </message>
    <message>
        <source>The report file could not be written: %1
%2
The posting goes on; its records are lost.</source>
        <translation>Die Berichtsdatei konnte nicht geschrieben werden: %1
%2
Das Senden geht weiter; seine Einträge gehen verloren.</translation>
    </message>
    <message>
        <source>The report %1 could not be written (%2); the run goes on, its records are lost.</source>
        <translation>Der Bericht %1 konnte nicht geschrieben werden (%2); der Lauf geht weiter, seine Einträge gehen verloren.</translation>
    </message>
    <message>
        <source>(Operation Complete, Review Report ? )</source>
        <translation>(Vorgang abgeschlossen. Bericht ansehen?)</translation>
    </message>
    <message>
        <source>A posting run is going on (%1 of %2 done). Stop it and exit?</source>
        <translation>Ein Sendelauf ist im Gange (%1 von %2 erledigt). Anhalten und beenden?</translation>
    </message>
    <message>
        <source>The server refused the article to %1 because of its Message-ID: &quot;%2&quot;
The run was stopped; the groups not yet posted stay in the list. Enter a domain of your own (for example your provider&apos;s) under Options &gt; Preferences, &quot;Domain for Message-IDs&quot;, and post again.</source>
        <translation>Der Server hat den Beitrag an %1 wegen seiner Message-ID abgelehnt: „%2“
Der Lauf wurde angehalten; die noch nicht bedienten Gruppen bleiben in der Liste. Tragen Sie unter Optionen &gt; Einstellungen bei „Domain für Message-IDs“ eine eigene Domain ein (etwa die Ihres Providers) und senden Sie erneut.</translation>
    </message>
    <message>
        <source>Used for the Message-IDs of your articles when your e-mail address is at a reserved name (such as example.invalid or example.com), which some servers refuse. Empty: this computer&apos;s own name, if it has a full one.</source>
        <translation>Wird für die Message-IDs Ihrer Beiträge verwendet, wenn Ihre E-Mail-Adresse unter einem reservierten Namen liegt (etwa example.invalid oder example.com), den manche Server ablehnen. Leer: der eigene Name dieses Rechners, falls er einen vollständigen hat.</translation>
    </message>
    <message>
        <source>The connection to the server was lost.</source>
        <translation>Die Verbindung zum Server ist abgebrochen.</translation>
    </message>
    <message>
        <source>The run did not finish; &quot;quorvane resume&quot; finishes it.</source>
        <translation>Der Lauf wurde nicht beendet; „quorvane resume“ beendet ihn.</translation>
    </message>
    <message>
        <source>Stopping: the article under way gets a few seconds for its verdict.</source>
        <translation>Wird angehalten: Der laufende Beitrag bekommt noch einige Sekunden für die Antwort des Servers.</translation>
    </message>
    <message>
        <source>The server refused the article to %1 because of its Message-ID (&quot;%2&quot;); the run was stopped. Give a domain of your own, for example your provider&apos;s, with --message-id-domain DOMAIN (or set &quot;Domain for Message-IDs&quot; in the window&apos;s preferences).</source>
        <translation>Der Server hat den Beitrag an %1 wegen seiner Message-ID abgelehnt („%2“); der Lauf wurde angehalten. Geben Sie mit --message-id-domain DOMAIN eine eigene Domain an, etwa die Ihres Providers (oder setzen Sie „Domain für Message-IDs“ in den Einstellungen des Fensters).</translation>
    </message>
    <message>
        <source>The server wants a logon before it takes articles (&quot;%1&quot;); the run was stopped. Store an account for the server in the window (News Server page, &quot;This server requires me to log on&quot;), then &quot;quorvane resume&quot;.</source>
        <translation>Der Server verlangt eine Anmeldung, bevor er Beiträge annimmt („%1“); der Lauf wurde angehalten. Speichern Sie im Fenster ein Konto für den Server (Seite Nachrichtenserver, „Dieser Server verlangt eine Anmeldung“), dann „quorvane resume“.</translation>
    </message>
</context>
<context>
    <name>SavedPosting</name>
    <message>
        <source>line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
    <message>
        <source>&quot;%1: N&quot; was expected.</source>
        <translation>„%1: N“ wurde erwartet.</translation>
    </message>
    <message>
        <source>the %1 is longer than %2 bytes or its length is not a number.</source>
        <translation>das Feld %1 ist länger als %2 Bytes, oder seine Länge ist keine Zahl.</translation>
    </message>
    <message>
        <source>the %1 does not end where its length says.</source>
        <translation>das Feld %1 endet nicht dort, wo seine Länge es angibt.</translation>
    </message>
    <message>
        <source>the %1 holds a NUL byte.</source>
        <translation>das Feld %1 enthält ein NUL-Byte.</translation>
    </message>
    <message>
        <source>the file is larger than %1 bytes, more than any saved posting.</source>
        <translation>die Datei ist größer als %1 Bytes, mehr als jedes gespeicherte Posting.</translation>
    </message>
    <message>
        <source>this is not a saved posting (its first line is not &quot;%1&quot;).</source>
        <translation>das ist kein gespeichertes Posting (seine erste Zeile ist nicht „%1“).</translation>
    </message>
    <message>
        <source>a field line is missing, cut off or longer than %1 bytes.</source>
        <translation>eine Feldzeile fehlt, ist abgeschnitten oder länger als %1 Bytes.</translation>
    </message>
    <message>
        <source>&quot;Name: value&quot; was expected.</source>
        <translation>„Name: Wert“ wurde erwartet.</translation>
    </message>
    <message>
        <source>the field %1 appears twice.</source>
        <translation>das Feld %1 kommt zweimal vor.</translation>
    </message>
    <message>
        <source>the value holds a broken escape.</source>
        <translation>der Wert enthält eine fehlerhafte Escape-Sequenz.</translation>
    </message>
    <message>
        <source>unknown field &quot;%1&quot;.</source>
        <translation>unbekanntes Feld „%1“.</translation>
    </message>
    <message>
        <source>the value of %1 cannot be used.</source>
        <translation>der Wert von %1 ist nicht verwendbar.</translation>
    </message>
    <message>
        <source>Mode and Batch-Size do not agree: a crosspost needs a batch size, and only a crosspost has one.</source>
        <translation>Mode und Batch-Size passen nicht zusammen: Ein Crossposting braucht eine Bündelgröße, und nur ein Crossposting hat eine.</translation>
    </message>
    <message>
        <source>a group name is missing, empty, broken or longer than 1024 bytes.</source>
        <translation>ein Gruppenname fehlt, ist leer, beschädigt oder länger als 1024 Bytes.</translation>
    </message>
    <message>
        <source>something follows the body.</source>
        <translation>auf den Text folgt noch etwas.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot name a saved posting: give a name without a slash, not empty, not &quot;.&quot; or &quot;..&quot;, without blanks around it.</source>
        <translation>„%1“ taugt nicht als Name eines gespeicherten Postings: Geben Sie einen Namen ohne Schrägstrich an, nicht leer, nicht „.“ oder „..“, ohne Leerzeichen am Anfang oder Ende.</translation>
    </message>
    <message>
        <source>There is no saved posting &quot;%1&quot;.</source>
        <translation>Es gibt kein gespeichertes Posting „%1“.</translation>
    </message>
    <message>
        <source>%1: not a plain file; it is not read.</source>
        <translation>%1: keine gewöhnliche Datei; sie wird nicht gelesen.</translation>
    </message>
    <message>
        <source>%1: the file is larger than %2 bytes, more than any saved posting.</source>
        <translation>%1: Die Datei ist größer als %2 Bytes, mehr als jedes gespeicherte Posting.</translation>
    </message>
    <message>
        <source>%1: the folder cannot be made (%2).</source>
        <translation>%1: Der Ordner kann nicht angelegt werden (%2).</translation>
    </message>
</context>
<context>
    <name>SavedPostingCommands</name>
    <message>
        <source>There is no saved posting &quot;%1&quot;.</source>
        <translation>Es gibt kein gespeichertes Posting „%1“.</translation>
    </message>
    <message>
        <source>the file cannot be removed.</source>
        <translation>die Datei kann nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The saved posting &quot;%1&quot; was removed.</source>
        <translation>Das gespeicherte Posting „%1“ wurde entfernt.</translation>
    </message>
    <message>
        <source>There is no saved posting; &quot;quorvane post … --save-as NAME&quot; saves one.</source>
        <translation>Es gibt kein gespeichertes Posting; „quorvane post … --save-as NAME“ speichert eines.</translation>
    </message>
    <message>
        <source>The saved posting&apos;s message: </source>
        <translation>Die Nachricht des gespeicherten Postings: </translation>
    </message>
    <message>
        <source> Confirm with --yes to post it all the same.</source>
        <translation> Bestätigen Sie mit --yes, um trotzdem zu senden.</translation>
    </message>
    <message>
        <source> (and the saved posting &quot;%1&quot; has none)</source>
        <translation> (und das gespeicherte Posting „%1“ gibt es auch nicht an)</translation>
    </message>
    <message>
        <source>--server NAME is missing</source>
        <translation>--server NAME fehlt</translation>
    </message>
    <message>
        <source>--groups FILE is missing</source>
        <translation>--groups FILE fehlt</translation>
    </message>
    <message>
        <source>--from &quot;Name &lt;address&gt;&quot; is missing</source>
        <translation>--from &quot;Name &lt;Adresse&gt;&quot; fehlt</translation>
    </message>
    <message>
        <source>--subject TEXT is missing</source>
        <translation>--subject TEXT fehlt</translation>
    </message>
    <message>
        <source>--body FILE is missing</source>
        <translation>--body FILE fehlt</translation>
    </message>
    <message>
        <source>The last run of the saved posting (%1) is no longer in the run history: nothing is replaced this time.</source>
        <translation>Der letzte Lauf des gespeicherten Postings (%1) steht nicht mehr im Verlauf: Diesmal wird nichts ersetzt.</translation>
    </message>
    <message>
        <source>Replacing the copies of the run %1: %2 article(s) supersede an earlier one.</source>
        <translation>Die Kopien des Laufs %1 werden ersetzt: %2 Beiträge ersetzen je einen früheren.</translation>
    </message>
    <message>
        <source>%1 group(s) keep the earlier copy (no longer in the list, or their earlier article is superseded in another group): %2</source>
        <translation>%1 Gruppe(n) behalten die frühere Kopie (nicht mehr in der Liste, oder ihr früherer Beitrag wird in einer anderen Gruppe ersetzt): %2</translation>
    </message>
</context>
<context>
    <name>StringResources</name>
    <message>
        <source>Downloading the list of newsgroups available on the server.{crlf}This only needs to be done once, and it may take a few{crlf}minutes if you have a slow connection.{crlf}</source>
        <translation>Die Liste der Newsgroups auf dem Server wird heruntergeladen.{crlf}Das ist nur einmal nötig und kann bei einer langsamen{crlf}Verbindung einige Minuten dauern.{crlf}</translation>
    </message>
    <message>
        <source>You can either:{crlf}{crlf}Download full Newsgroup list.{crlf}Download Moderated Groups only.{crlf}Download all Groups &quot;Excluding Moderated&quot;{crlf}</source>
        <translation>Sie können wählen:{crlf}{crlf}Die vollständige Gruppenliste herunterladen.{crlf}Nur moderierte Gruppen herunterladen.{crlf}Alle Gruppen „ohne moderierte“ herunterladen.{crlf}</translation>
    </message>
</context>
<context>
    <name>TakeBackCommands</name>
    <message>
        <source>%1 Add --yes to %2 without the question.</source>
        <translation>%1 Mit --yes wird ohne Rückfrage %2.</translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation>Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>The run %1 was removed from the history; its articles stay on the server.</source>
        <translation>Der Lauf %1 wurde aus dem Verlauf entfernt; seine Beiträge bleiben auf dem Server.</translation>
    </message>
    <message>
        <source>The run history is empty.</source>
        <translation>Es gibt noch keine früheren Sendeläufe.</translation>
    </message>
    <message>
        <source>Resuming the withdrawal of the run %1: %2 article(s) left.</source>
        <translation>Die Rücknahme des Laufs %1 wird fortgesetzt: %2 Beiträge offen.</translation>
    </message>
    <message>
        <source>Resuming the correction of the run %1: %2 article(s) left.</source>
        <translation>Die Korrektur des Laufs %1 wird fortgesetzt: %2 Beiträge offen.</translation>
    </message>
    <message>
        <source>Replace the article in %1 groups with the corrected one?</source>
        <translation>Den Beitrag in %1 Gruppen durch den korrigierten ersetzen?</translation>
    </message>
    <message>
        <source>A server&apos;s 240 says it took the cancel, not that the article is gone; &quot;quorvane check %1&quot; tells what the server holds now.</source>
        <translation>Eine 240 des Servers besagt, dass er das Cancel angenommen hat, nicht dass der Beitrag weg ist; „quorvane check %1“ zeigt, was der Server jetzt hat.</translation>
    </message>
</context>
<context>
    <name>TakeBackPlan</name>
    <message>
        <source>The run %1 is itself a withdrawal; it cannot be taken back.</source>
        <translation>Der Lauf %1 ist selbst eine Rücknahme; er kann nicht zurückgezogen werden.</translation>
    </message>
    <message>
        <source>A withdrawal or correction of the run %1 is under way.</source>
        <translation>Eine Rücknahme oder Korrektur des Laufs %1 ist im Gange.</translation>
    </message>
    <message>
        <source>The server took no article of the run %1: there is nothing to %2.</source>
        <translation>Der Server hat keinen Beitrag des Laufs %1 angenommen: Es gibt nichts zu %2.</translation>
    </message>
    <message>
        <source>withdraw</source>
        <translation>zurückzuziehen</translation>
    </message>
    <message>
        <source>correct</source>
        <translation>korrigieren</translation>
    </message>
    <message>
        <source>Withdraw the article from %1 groups?</source>
        <translation>Den Beitrag aus %1 Gruppen zurückziehen?</translation>
    </message>
    <message>
        <source>This run was posted without a Cancel-Lock. The withdrawal can still be sent, but many servers refuse a cancel that carries no matching key; Check tells afterwards what really happened.</source>
        <translation>Dieser Lauf wurde ohne Cancel-Lock gesendet. Die Rücknahme kann trotzdem gesendet werden, aber viele Server lehnen ein Cancel ohne passenden Schlüssel ab; „Prüfen“ zeigt danach, was wirklich geschehen ist.</translation>
    </message>
    <message>
        <source>%1: the journal&apos;s groups are not those of the articles it takes back; it is damaged, and nothing more is sent from it.</source>
        <translation>%1: Die Gruppen des Journals sind nicht die der Beiträge, die es zurücknimmt; es ist beschädigt, und aus ihm wird nichts mehr gesendet.</translation>
    </message>
    <message>
        <source>%1: an article was sent to groups the plan does not have; the journal is damaged, and nothing more is sent from it.</source>
        <translation>%1: Ein Beitrag wurde an Gruppen gesendet, die der Plan nicht enthält; das Journal ist beschädigt, und aus ihm wird nichts mehr gesendet.</translation>
    </message>
    <message>
        <source>The run %1 has not finished: &quot;quorvane resume&quot; finishes it (or it is under way); its copies are replaced once it is over.</source>
        <translation>Der Lauf %1 ist nicht beendet: „quorvane resume“ beendet ihn (oder er läuft noch); seine Kopien werden ersetzt, sobald er vorbei ist.</translation>
    </message>
</context>
<context>
    <name>WindowComposition</name>
    <message>
        <source>the password key has not arrived yet.</source>
        <translation>der Passwortschlüssel ist noch nicht da.</translation>
    </message>
</context>
</TS>
