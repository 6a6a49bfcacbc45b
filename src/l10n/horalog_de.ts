<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CBalloons</name>
    <message>
        <source>Count as work</source>
        <translation>Als Arbeit anrechnen</translation>
    </message>
    <message>
        <source>Start %1</source>
        <translation>%1 starten</translation>
    </message>
    <message>
        <source>Stop measuring</source>
        <translation>Messung stoppen</translation>
    </message>
    <message>
        <source>Retry</source>
        <translation>Erneut versuchen</translation>
    </message>
</context>
<context>
    <name>CTrackerService</name>
    <message>
        <source>Horalog answers only its own user.</source>
        <translation>Horalog antwortet nur seinem eigenen Benutzer.</translation>
    </message>
    <message>
        <source>Horalog is ending.</source>
        <translation>Horalog wird beendet.</translation>
    </message>
    <message>
        <source>Horalog waits for an answer in one of its windows.</source>
        <translation>Horalog wartet in einem seiner Fenster auf eine Antwort.</translation>
    </message>
    <message>
        <source>No task is active.</source>
        <translation>Keine Aufgabe ist aktiv.</translation>
    </message>
    <message>
        <source>No task is called “%1”, and none has that number.</source>
        <translation>Keine Aufgabe heißt „%1“, und keine hat diese Nummer.</translation>
    </message>
    <message>
        <source>A task needs a name.</source>
        <translation>Eine Aufgabe braucht einen Namen.</translation>
    </message>
    <message>
        <source>A task&apos;s name has at most %1 characters.</source>
        <translation>Der Name einer Aufgabe hat höchstens %1 Zeichen.</translation>
    </message>
    <message>
        <source>A category&apos;s name has at most %1 characters.</source>
        <translation>Der Name einer Kategorie hat höchstens %1 Zeichen.</translation>
    </message>
    <message>
        <source>The task could not be added.</source>
        <translation>Die Aufgabe konnte nicht hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Horalog has too many calls to answer.</source>
        <translation>Horalog hat zu viele Aufrufe zu beantworten.</translation>
    </message>
</context>
<context>
    <name>CTrayMenu</name>
    <message>
        <source>Started &amp;earlier</source>
        <translation>&amp;Früher begonnen</translation>
    </message>
    <message numerus="yes">
        <source>%n minutes ago</source>
        <translation>
            <numerusform>vor %n Minute</numerusform>
            <numerusform>vor %n Minuten</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stoppen</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>Statis&amp;tics</source>
        <translation>S&amp;tatistik</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Reminders…</source>
        <translation>&amp;Erinnerungen…</translation>
    </message>
    <message>
        <source>S&amp;how</source>
        <translation>&amp;Anzeigen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
</context>
<context>
    <name>CTrayProgram</name>
    <message>
        <source>

The time measured since the last save is lost if Horalog ends now. Keep running to make room and exit again later.</source>
        <translation>

Die seit dem letzten Speichern gemessene Zeit geht verloren, wenn Horalog jetzt endet. Lassen Sie Horalog weiterlaufen, schaffen Sie Platz und beenden Sie es später erneut.</translation>
    </message>
    <message>
        <source>Exit without saving</source>
        <translation>Ohne Speichern beenden</translation>
    </message>
    <message>
        <source>Keep running</source>
        <translation>Weiterlaufen lassen</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>%1: waiting for the desktop to take the key</source>
        <translation>%1: wartet, bis der Desktop die Taste übernimmt</translation>
    </message>
    <message>
        <source>Horalog asked the desktop&apos;s global shortcuts service for %1; until it answers, the key works while a Horalog window is active.</source>
        <translation>Horalog hat den Dienst für globale Tastenkürzel des Desktops um %1 gebeten; bis er antwortet, wirkt die Taste nur, solange ein Horalog-Fenster aktiv ist.</translation>
    </message>
    <message>
        <source>Hot key set in the desktop&apos;s shortcut settings</source>
        <translation>Tastenkürzel in den Desktop-Einstellungen festgelegt</translation>
    </message>
    <message>
        <source>Hot key from the desktop: %1</source>
        <translation>Tastenkürzel vom Desktop: %1</translation>
    </message>
    <message>
        <source>The desktop gives the key to Horalog (global shortcuts); its keyboard settings can change it. It starts and stops measuring the active task whatever window is active.</source>
        <translation>Der Desktop gibt die Taste an Horalog weiter (globale Tastenkürzel); in seinen Tastatureinstellungen lässt sie sich ändern. Sie startet und stoppt die Messung der aktiven Aufgabe, gleich welches Fenster aktiv ist.</translation>
    </message>
    <message>
        <source>For all windows, bind “horalog --toggle” to a key</source>
        <translation>Für alle Fenster „horalog --toggle“ auf eine Taste legen</translation>
    </message>
    <message>
        <source>In this session %1 reaches Horalog only while one of its windows is active. To start and stop measuring from anywhere, bind the command “horalog --toggle” to a key in the desktop&apos;s keyboard settings.</source>
        <translation>In dieser Sitzung erreicht %1 Horalog nur, solange eines seiner Fenster aktiv ist. Um die Messung von überall zu starten und zu stoppen, legen Sie den Befehl „horalog --toggle“ in den Tastatureinstellungen des Desktops auf eine Taste.</translation>
    </message>
    <message>
        <source>

The file is kept unchanged as %1.</source>
        <translation>

Die Datei bleibt unverändert als %1 erhalten.</translation>
    </message>
    <message>
        <source>Time away not counted</source>
        <translation>Abwesenheit nicht angerechnet</translation>
    </message>
    <message>
        <source>The interval it fell into was changed since.</source>
        <translation>Das Intervall, in das sie fiel, wurde inzwischen geändert.</translation>
    </message>
    <message>
        <source>This desktop shows no tray icons, so Horalog keeps its window open. To get the icon, turn on the desktop&apos;s tray (on GNOME: the AppIndicator extension). A closed window comes back with &quot;horalog --show&quot;; &quot;horalog --toggle&quot; starts and stops the measurement.</source>
        <translation>Dieser Desktop zeigt keine Symbole im Infobereich, daher lässt Horalog sein Fenster offen. Für das Symbol schalten Sie den Infobereich des Desktops ein (unter GNOME: die Erweiterung AppIndicator). Ein geschlossenes Fenster holt „horalog --show“ zurück; „horalog --toggle“ startet und stoppt die Messung.</translation>
    </message>
    <message>
        <source>Idle pausing is off</source>
        <translation>Pause bei Leerlauf ist aus</translation>
    </message>
    <message>
        <source>This desktop does not tell Horalog when you last used the keyboard or mouse, so a measurement goes on while you are away. Stop it yourself when you leave.</source>
        <translation>Dieser Desktop teilt Horalog nicht mit, wann Sie zuletzt Tastatur oder Maus benutzt haben; eine Messung läuft daher weiter, während Sie weg sind. Stoppen Sie sie selbst, wenn Sie gehen.</translation>
    </message>
    <message>
        <source>Start not moved</source>
        <translation>Beginn nicht verschoben</translation>
    </message>
    <message>
        <source>any folder</source>
        <translation>irgendeinen Ordner</translation>
    </message>
    <message>
        <source>Horalog could not write its data file in %1</source>
        <translation>Horalog konnte seine Datendatei nicht in %1 schreiben</translation>
    </message>
    <message>
        <source>Data not saved</source>
        <translation>Daten nicht gespeichert</translation>
    </message>
    <message>
        <source> It keeps the data and tries again at the next save.</source>
        <translation> Die Daten bleiben erhalten; beim nächsten Speichern versucht Horalog es erneut.</translation>
    </message>
    <message>
        <source>The statistics viewer horalog-stats is missing; Horalog looks for it beside %1 and in the folders of its installation.</source>
        <translation>Das Statistikprogramm horalog-stats fehlt; Horalog sucht es neben %1 und in den Ordnern seiner Installation.</translation>
    </message>
    <message>
        <source>The statistics page stats.html is missing; Horalog looks for it beside %1 and in the folders of its installation.</source>
        <translation>Die Statistikseite stats.html fehlt; Horalog sucht sie neben %1 und in den Ordnern seiner Installation.</translation>
    </message>
    <message>
        <source>

No copy of it could be made yet: Horalog saves nothing over it until one can be made.</source>
        <translation>

Eine Kopie davon ließ sich noch nicht anlegen: Horalog speichert nichts darüber, bis das gelingt.</translation>
    </message>
    <message>
        <source>Horalog stopped after an unexpected error.</source>
        <translation>Horalog wurde nach einem unerwarteten Fehler beendet.</translation>
    </message>
    <message>
        <source>Hot key from KDE&apos;s shortcuts: %1</source>
        <translation>Tastenkürzel aus KDEs Kurzbefehlen: %1</translation>
    </message>
    <message>
        <source>KDE&apos;s global shortcut service gives the key to Horalog; System Settings → Shortcuts → Horalog can change it. It starts and stops measuring the active task whatever window is active.</source>
        <translation>Der Kurzbefehl-Dienst von KDE gibt die Taste an Horalog weiter; unter Systemeinstellungen → Kurzbefehle → Horalog lässt sie sich ändern. Sie startet und stoppt die Messung der aktiven Aufgabe, gleich welches Fenster aktiv ist.</translation>
    </message>
    <message>
        <source>No tray icon</source>
        <translation>Kein Symbol im Infobereich</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>start needs a task&apos;s name or number</source>
        <translation>start braucht den Namen oder die Nummer einer Aufgabe</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>the interval &apos;%1&apos; is not a number of seconds from 1 to 86400</source>
        <translation>das Intervall „%1“ ist keine Zahl von Sekunden von 1 bis 86400</translation>
    </message>
    <message>
        <source>the format names the unknown field %1 (known: {task}, {category}, {elapsed}, {today}, {state})</source>
        <translation>das Format nennt das unbekannte Feld %1 (bekannt: {task}, {category}, {elapsed}, {today}, {state})</translation>
    </message>
    <message>
        <source>--json and --format cannot go together</source>
        <translation>--json und --format gehen nicht zusammen</translation>
    </message>
    <message>
        <source>Try &apos;horalog --help&apos;.</source>
        <translation>Siehe „horalog --help“.</translation>
    </message>
    <message>
        <source>no running Horalog answers on the session bus</source>
        <translation>kein laufendes Horalog antwortet auf dem Sitzungsbus</translation>
    </message>
    <message>
        <source>measuring</source>
        <translation>misst</translation>
    </message>
    <message>
        <source>paused</source>
        <translation>pausiert</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>gestoppt</translation>
    </message>
    <message>
        <source>{task} {elapsed} · {today} today</source>
        <translation>{task} {elapsed} · heute {today}</translation>
    </message>
    <message>
        <source>{task} paused · {today} today</source>
        <translation>{task} pausiert · heute {today}</translation>
    </message>
    <message>
        <source>No task · {today} today</source>
        <translation>Keine Aufgabe · heute {today}</translation>
    </message>
    <message>
        <source>Stopped · {today} today</source>
        <translation>Gestoppt · heute {today}</translation>
    </message>
    <message>
        <source>No active task; {today} of work today</source>
        <translation>Keine aktive Aufgabe; heute {today} Arbeit</translation>
    </message>
    <message>
        <source>{task} ({category}), stopped; {today} of work today</source>
        <translation>{task} ({category}), gestoppt; heute {today} Arbeit</translation>
    </message>
    <message>
        <source>{task} ({category}), {state}: {elapsed} this run; {today} of work today</source>
        <translation>{task} ({category}), {state}: {elapsed} in diesem Lauf; heute {today} Arbeit</translation>
    </message>
    <message>
        <source>no session bus: %1</source>
        <translation>kein Sitzungsbus: %1</translation>
    </message>
    <message>
        <source>Horalog did not start: its service did not appear on the session bus</source>
        <translation>Horalog ist nicht gestartet: sein Dienst erschien nicht auf dem Sitzungsbus</translation>
    </message>
    <message>
        <source>Commands, for scripts and status bars (through the running copy on the session bus):
  start TASK          measure the task (its name in any case, or its number);
                      starts Horalog when it does not run
  stop                stop measuring
  toggle              start or stop the active task (as --toggle)
  status [--json] [--format FORMAT] [--follow [--interval SECONDS]]
                      one status line; --json: Waybar&apos;s JSON; FORMAT names {task},
                      {category}, {elapsed}, {today}, {state}; --follow: a line at
                      every change and every minute while measuring, until Horalog ends
  list [--json]       the tasks: number, name, category, work in all, * active
Exit status: 0 done, 1 refused or no running copy (the reason on stderr), 2 usage.
</source>
        <translation>Befehle für Skripte und Statusleisten (über die laufende Kopie auf dem Sitzungsbus):
  start AUFGABE       die Aufgabe messen (ihr Name in beliebiger Schreibung oder ihre
                      Nummer); startet Horalog, wenn es nicht läuft
  stop                das Messen beenden
  toggle              die aktive Aufgabe starten oder stoppen (wie --toggle)
  status [--json] [--format FORMAT] [--follow [--interval SEKUNDEN]]
                      eine Statuszeile; --json: Waybars JSON; FORMAT nennt {task},
                      {category}, {elapsed}, {today}, {state}; --follow: eine Zeile bei
                      jeder Änderung und jede Minute beim Messen, bis Horalog endet
  list [--json]       die Aufgaben: Nummer, Name, Kategorie, Arbeit insgesamt, * aktiv
Rückgabewert: 0 erledigt, 1 abgelehnt oder keine laufende Kopie (der Grund auf stderr), 2 Aufruf.
</translation>
    </message>
</context>
<context>
    <name>DataFile</name>
    <message>
        <source>%1. Horalog leaves it as it is and saves nothing until it is started again with a regular file there.</source>
        <translation>%1. Horalog lässt es, wie es ist, und speichert nichts, bis es wieder mit einer gewöhnlichen Datei an dieser Stelle gestartet wird.</translation>
    </message>
    <message>
        <source>%1 is a folder, not a regular file</source>
        <translation>%1 ist ein Ordner, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 is a FIFO, not a regular file</source>
        <translation>%1 ist ein FIFO, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 is a socket, not a regular file</source>
        <translation>%1 ist ein Socket, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 is a device, not a regular file</source>
        <translation>%1 ist ein Gerät, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to a folder that does not exist</source>
        <translation>%1 ist eine symbolische Verknüpfung in einen Ordner, den es nicht gibt</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to a folder (%2)</source>
        <translation>%1 ist eine symbolische Verknüpfung auf einen Ordner (%2)</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to a FIFO (%2)</source>
        <translation>%1 ist eine symbolische Verknüpfung auf ein FIFO (%2)</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to a socket (%2)</source>
        <translation>%1 ist eine symbolische Verknüpfung auf einen Socket (%2)</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to a device (%2)</source>
        <translation>%1 ist eine symbolische Verknüpfung auf ein Gerät (%2)</translation>
    </message>
    <message>
        <source>%1 is a symbolic link to something that is not a regular file (%2)</source>
        <translation>%1 ist eine symbolische Verknüpfung auf etwas, das keine gewöhnliche Datei ist (%2)</translation>
    </message>
    <message>
        <source>%1: the file that could not be read cannot be kept aside</source>
        <translation>%1: Die Datei, die sich nicht lesen ließ, kann nicht beiseitegelegt werden</translation>
    </message>
    <message>
        <source>out of memory</source>
        <translation>nicht genug Speicher</translation>
    </message>
    <message>
        <source>the file is only read</source>
        <translation>die Datei wird nur gelesen</translation>
    </message>
    <message>
        <source>%1 at &quot;%2&quot;</source>
        <translation>%1 bei „%2“</translation>
    </message>
    <message>
        <source>%1, line %2: %3</source>
        <translation>%1, Zeile %2: %3</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a valid boolean</source>
        <translation>%1: „%2“ ist kein gültiger Wahrheitswert</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a valid date</source>
        <translation>%1: „%2“ ist kein gültiges Datum</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a valid date and time</source>
        <translation>%1: „%2“ ist kein gültiges Datum mit Uhrzeit</translation>
    </message>
    <message>
        <source>Could not allocate memory</source>
        <translation>Nicht genug Speicher</translation>
    </message>
    <message>
        <source>Could not determine tag type</source>
        <translation>Art des Tags nicht erkennbar</translation>
    </message>
    <message>
        <source>Error parsing CDATA section</source>
        <translation>Fehler in einem CDATA-Abschnitt</translation>
    </message>
    <message>
        <source>Error parsing PCDATA section</source>
        <translation>Fehler im Text zwischen den Tags</translation>
    </message>
    <message>
        <source>Error parsing comment</source>
        <translation>Fehler in einem Kommentar</translation>
    </message>
    <message>
        <source>Error parsing document declaration/processing instruction</source>
        <translation>Fehler in der Dokumentdeklaration oder einer Verarbeitungsanweisung</translation>
    </message>
    <message>
        <source>Error parsing document type declaration</source>
        <translation>Fehler in der Dokumenttypdeklaration</translation>
    </message>
    <message>
        <source>Error parsing element attribute</source>
        <translation>Fehler in einem Attribut</translation>
    </message>
    <message>
        <source>Error parsing end element tag</source>
        <translation>Fehler in einem End-Tag</translation>
    </message>
    <message>
        <source>Error parsing start element tag</source>
        <translation>Fehler in einem Start-Tag</translation>
    </message>
    <message>
        <source>Error reading from file/stream</source>
        <translation>Fehler beim Lesen der Datei</translation>
    </message>
    <message>
        <source>File was not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Internal error occurred</source>
        <translation>Interner Fehler</translation>
    </message>
    <message>
        <source>No document element found</source>
        <translation>Kein Dokumentelement gefunden</translation>
    </message>
    <message>
        <source>No error</source>
        <translation>Kein Fehler</translation>
    </message>
    <message>
        <source>Start-end tags mismatch</source>
        <translation>Start- und End-Tag passen nicht zusammen</translation>
    </message>
    <message>
        <source>Unable to append nodes: root is not an element or document</source>
        <translation>Knoten können nicht angefügt werden: Die Wurzel ist weder Element noch Dokument</translation>
    </message>
    <message>
        <source>the UTF-16 text ends in half a character</source>
        <translation>der UTF-16-Text endet mitten in einem Zeichen</translation>
    </message>
    <message>
        <source>the file holds %1 MB, more than the %2 MB that Horalog can load</source>
        <translation>die Datei enthält %1 MB, mehr als die %2 MB, die Horalog laden kann</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>Horalog could read only part of %1. Entries or values it could not read: %n. They are left out of the list, or read as their defaults.</source>
        <translation>
            <numerusform>Horalog konnte %1 nur zum Teil lesen. Einträge oder Werte, die es nicht lesen konnte: %n. Sie fehlen in der Liste oder gelten mit ihrem Vorgabewert.</numerusform>
            <numerusform>Horalog konnte %1 nur zum Teil lesen. Einträge oder Werte, die es nicht lesen konnte: %n. Sie fehlen in der Liste oder gelten mit ihrem Vorgabewert.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 has not been read yet, so it is not replaced</source>
        <translation>%1 wurde noch nicht gelesen und wird darum nicht ersetzt</translation>
    </message>
    <message>
        <source>the load did not complete</source>
        <translation>das Laden wurde nicht abgeschlossen</translation>
    </message>
</context>
<context>
    <name>DataFolder</name>
    <message>
        <source>Horalog cannot write in its program folder (%1):
%2

</source>
        <translation>Horalog kann nicht in seinen Programmordner schreiben (%1):
%2

</translation>
    </message>
    <message>
        <source>It keeps its data in your data folder:
%1

The data file %2 in the program folder was not copied there, because that folder already holds a data file of its own: Horalog uses that one and has not changed it. To use the file from the program folder instead, end Horalog and copy it over.</source>
        <translation>Es speichert seine Daten in Ihrem Datenordner:
%1

Die Datendatei %2 im Programmordner wurde nicht dorthin kopiert, weil dieser Ordner bereits eine eigene Datendatei enthält: Horalog verwendet diese und hat sie nicht verändert. Um stattdessen die Datei aus dem Programmordner zu verwenden, beenden Sie Horalog und kopieren Sie sie hinüber.</translation>
    </message>
    <message>
        <source>From now on it keeps its data in your data folder:
%1

It copied its data file %2 there%3. The file in the program folder stays as it was and is no longer used.</source>
        <translation>Ab jetzt speichert es seine Daten in Ihrem Datenordner:
%1

Es hat seine Datendatei %2 dorthin kopiert%3. Die Datei im Programmordner bleibt, wie sie war, und wird nicht mehr verwendet.</translation>
    </message>
    <message>
        <source>, with the archive</source>
        <translation>, zusammen mit dem Archiv</translation>
    </message>
    <message>
        <source> The archive files already in your data folder were kept, not replaced: %1.</source>
        <translation> Die bereits in Ihrem Datenordner vorhandenen Archivdateien wurden behalten, nicht ersetzt: %1.</translation>
    </message>
    <message>
        <source>It could not copy its data file %1 to your data folder:
%2
(%3)

Horalog shows the data from the program folder but cannot save it there: what is measured or changed from now on is lost when Horalog ends. Start Horalog again once your data folder has room and may be written, or Horalog may write in its program folder.</source>
        <translation>Es konnte seine Datendatei %1 nicht in Ihren Datenordner kopieren:
%2
(%3)

Horalog zeigt die Daten aus dem Programmordner, kann sie dort aber nicht speichern: Was ab jetzt gemessen oder geändert wird, geht verloren, wenn Horalog endet. Starten Sie Horalog erneut, sobald Ihr Datenordner Platz hat und beschreibbar ist oder Horalog in seinen Programmordner schreiben darf.</translation>
    </message>
    <message>
        <source>%1: not a regular file</source>
        <translation>%1: keine reguläre Datei</translation>
    </message>
    <message>
        <source>%1: the folder cannot be made</source>
        <translation>%1: Der Ordner lässt sich nicht anlegen</translation>
    </message>
    <message>
        <source>there is no home folder</source>
        <translation>es gibt keinen persönlichen Ordner</translation>
    </message>
</context>
<context>
    <name>ModelText</name>
    <message>
        <source>(unassigned)</source>
        <translation>(ohne Kategorie)</translation>
    </message>
</context>
<context>
    <name>PriorityLevels</name>
    <message>
        <source>Very high</source>
        <translation>Sehr hoch</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Very low</source>
        <translation>Sehr niedrig</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Horalog cannot start: its windows need an X server (XWayland), and this Wayland session has none. Install XWayland (Debian: the xwayland package) or turn it on in the desktop&apos;s settings.</source>
        <translation>Horalog kann nicht starten: Seine Fenster brauchen einen X-Server (XWayland), und diese Wayland-Sitzung hat keinen. Installieren Sie XWayland (Debian: das Paket xwayland) oder schalten Sie es in den Einstellungen des Desktops ein.</translation>
    </message>
    <message>
        <source>Horalog, the time tracker in the tray.</source>
        <translation>Horalog, die Zeiterfassung im Infobereich.</translation>
    </message>
    <message>
        <source>Start or stop measuring the active task, as the hot key does.</source>
        <translation>Die Messung der aktiven Aufgabe starten oder stoppen, wie es das Tastenkürzel tut.</translation>
    </message>
    <message>
        <source>Show the main window.</source>
        <translation>Das Hauptfenster anzeigen.</translation>
    </message>
    <message>
        <source>Horalog cannot start: %1.</source>
        <translation>Horalog kann nicht starten: %1.</translation>
    </message>
    <message>
        <source>the data file %1 is used by another copy of Horalog</source>
        <translation>die Datendatei %1 wird von einem anderen laufenden Horalog verwendet</translation>
    </message>
    <message>
        <source>the data file %1 is used by Horalog, process %2 on host %3</source>
        <translation>die Datendatei %1 wird von Horalog verwendet, Prozess %2 auf dem Rechner %3</translation>
    </message>
    <message>
        <source>(unknown)</source>
        <translation>(unbekannt)</translation>
    </message>
    <message>
        <source>Print these options and end.</source>
        <translation>Diese Optionen ausgeben und beenden.</translation>
    </message>
    <message>
        <source>Horalog cannot start: it needs a graphical session (X11, or Wayland with XWayland), and neither DISPLAY nor WAYLAND_DISPLAY is set.</source>
        <translation>Horalog kann nicht starten: Es braucht eine grafische Sitzung (X11 oder Wayland mit XWayland), und weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt.</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>a symbolic link</source>
        <translation>ein symbolischer Link</translation>
    </message>
    <message>
        <source>not a folder</source>
        <translation>kein Ordner</translation>
    </message>
    <message>
        <source>owned by another user</source>
        <translation>gehört einem anderen Benutzer</translation>
    </message>
    <message>
        <source>open to others: mode %1</source>
        <translation>für andere offen: Modus %1</translation>
    </message>
    <message>
        <source>not an absolute path</source>
        <translation>kein absoluter Pfad</translation>
    </message>
    <message>
        <source>the private folder %1 cannot be made (%2)</source>
        <translation>der private Ordner %1 lässt sich nicht anlegen (%2)</translation>
    </message>
    <message>
        <source>the folder %1 is not private (%2)</source>
        <translation>der Ordner %1 ist nicht privat (%2)</translation>
    </message>
    <message>
        <source>the lock file %1 cannot be made</source>
        <translation>die Sperrdatei %1 lässt sich nicht anlegen</translation>
    </message>
</context>
<context>
    <name>SkinArt</name>
    <message>
        <source>turned ON:</source>
        <translation>Laufzeit:</translation>
    </message>
</context>
<context>
    <name>SkinnedFrame</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>SpokenText</name>
    <message>
        <source>, selected</source>
        <translation>, ausgewählt</translation>
    </message>
    <message>
        <source>, paused</source>
        <translation>, pausiert</translation>
    </message>
    <message>
        <source>, measuring</source>
        <translation>, wird gemessen</translation>
    </message>
    <message>
        <source>, %1 this run, %2 in all</source>
        <translation>, %1 in diesem Lauf, %2 insgesamt</translation>
    </message>
    <message>
        <source>Category: %1</source>
        <translation>Kategorie: %1</translation>
    </message>
    <message>
        <source>Efficiency %1 %, %2 since the program started</source>
        <translation>Effizienz %1 %, %2 seit dem Programmstart</translation>
    </message>
    <message>
        <source>Edit %1</source>
        <translation>%1 bearbeiten</translation>
    </message>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
</context>
<context>
    <name>StatisticsPage</name>
    <message>
        <source>%1 %</source>
        <comment>a share in percent</comment>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>%1 min</source>
        <comment>minutes on a time axis</comment>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 h</source>
        <comment>hours on a time axis</comment>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>Very high</source>
        <translation>Sehr hoch</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Very low</source>
        <translation>Sehr niedrig</translation>
    </message>
    <message>
        <source>statistics</source>
        <comment>the page heading, after the name Horalog</comment>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>Reading the data file…</source>
        <translation>Die Datendatei wird gelesen…</translation>
    </message>
    <message>
        <source>Open a data file by hand:</source>
        <translation>Eine Datendatei selbst öffnen:</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Last 7 days</source>
        <translation>Letzte 7 Tage</translation>
    </message>
    <message>
        <source>Last 30 days</source>
        <translation>Letzte 30 Tage</translation>
    </message>
    <message>
        <source>Last 12 months</source>
        <translation>Letzte 12 Monate</translation>
    </message>
    <message>
        <source>All</source>
        <comment>the range of all days</comment>
        <translation>Gesamter Zeitraum</translation>
    </message>
    <message>
        <source>Between two dates</source>
        <translation>Zwischen zwei Daten</translation>
    </message>
    <message>
        <source>From</source>
        <comment>the first day of a range</comment>
        <translation>Von</translation>
    </message>
    <message>
        <source>to</source>
        <comment>the last day of a range</comment>
        <translation>bis</translation>
    </message>
    <message>
        <source>Download CSV</source>
        <translation>CSV herunterladen</translation>
    </message>
    <message>
        <source>The data file holds no tasks and no daily records yet.</source>
        <translation>Die Datendatei enthält noch keine Aufgaben und keine Tageswerte.</translation>
    </message>
    <message>
        <source>Totals</source>
        <translation>Summen</translation>
    </message>
    <message>
        <source>Work, idle pause and run time over the range</source>
        <translation>Arbeit, Leerlaufpause und Laufzeit im Zeitraum</translation>
    </message>
    <message>
        <source>Work per task</source>
        <translation>Arbeit je Aufgabe</translation>
    </message>
    <message>
        <source>Work per task in the range</source>
        <translation>Arbeit je Aufgabe im Zeitraum</translation>
    </message>
    <message>
        <source>Work per category</source>
        <translation>Arbeit je Kategorie</translation>
    </message>
    <message>
        <source>Work per category in the range</source>
        <translation>Arbeit je Kategorie im Zeitraum</translation>
    </message>
    <message>
        <source>No work was measured in this range.</source>
        <translation>In diesem Zeitraum wurde keine Arbeit gemessen.</translation>
    </message>
    <message>
        <source>When the work happens</source>
        <translation>Wann gearbeitet wird</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>Show tasks without work in the range</source>
        <translation>Aufgaben ohne Arbeit im Zeitraum zeigen</translation>
    </message>
    <message>
        <source>Task</source>
        <translation>Aufgabe</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
    <message>
        <source>Work in range</source>
        <translation>Im Zeitraum</translation>
    </message>
    <message>
        <source>Total work</source>
        <translation>Insgesamt</translation>
    </message>
    <message>
        <source>Last worked</source>
        <translation>Letzte Arbeit</translation>
    </message>
    <message>
        <source>Horalog statistics</source>
        <translation>Horalog-Statistik</translation>
    </message>
    <message>
        <source>The page reads only data files on this computer, and %1 is not one.</source>
        <translation>Die Seite liest nur Datendateien auf diesem Computer, und %1 ist keine.</translation>
    </message>
    <message>
        <source>This browser does not let the page read the data file %1 by itself. Open it by hand below to see its statistics.</source>
        <translation>Dieser Browser lässt die Seite die Datendatei %1 nicht selbst lesen. Öffnen Sie sie unten von Hand, um ihre Statistik zu sehen.</translation>
    </message>
    <message>
        <source>The data file %1 could not be opened: it is missing or not readable.</source>
        <translation>Die Datendatei %1 konnte nicht geöffnet werden: Sie fehlt oder ist nicht lesbar.</translation>
    </message>
    <message>
        <source>The data file %1 is empty: there is nothing to show yet.</source>
        <translation>Die Datendatei %1 ist leer: Es gibt noch nichts zu zeigen.</translation>
    </message>
    <message>
        <source>Open a file written by horalog-export (horalog-export Horalog.xml &gt; horalog.json) to see its statistics.</source>
        <translation>Öffnen Sie eine von horalog-export geschriebene Datei (horalog-export Horalog.xml &gt; horalog.json), um ihre Statistik zu sehen.</translation>
    </message>
    <message>
        <source>The file %1 is a Horalog data file, which the statistics window reads. In a browser, open a file written by horalog-export instead (horalog-export Horalog.xml &gt; horalog.json).</source>
        <translation>Die Datei %1 ist eine Horalog-Datendatei, die das Statistikfenster liest. Öffnen Sie im Browser stattdessen eine von horalog-export geschriebene Datei (horalog-export Horalog.xml &gt; horalog.json).</translation>
    </message>
    <message>
        <source>The file %1 is not a file written by horalog-export.</source>
        <translation>Die Datei %1 wurde nicht von horalog-export geschrieben.</translation>
    </message>
    <message>
        <source>The data file %1 could not be read: it is damaged, %2.</source>
        <comment>%2 is the reason</comment>
        <translation>Die Datendatei %1 konnte nicht gelesen werden: Sie ist beschädigt, %2.</translation>
    </message>
    <message>
        <source>The statistics could not be shown: %1.</source>
        <translation>Die Statistik konnte nicht angezeigt werden: %1.</translation>
    </message>
    <message numerus="yes">
        <source>%1 · %n days</source>
        <comment>%1 · %n day</comment>
        <translation>
            <numerusform>%1 · %n Tag</numerusform>
            <numerusform>%1 · %n Tage</numerusform>
        </translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>This week</source>
        <translation>Diese Woche</translation>
    </message>
    <message>
        <source>All records</source>
        <translation>Alle Tageswerte</translation>
    </message>
    <message>
        <source>Daily records</source>
        <translation>Tageswerte</translation>
    </message>
    <message>
        <source>Daily records, summed per week</source>
        <translation>Tageswerte, je Woche summiert</translation>
    </message>
    <message>
        <source>Daily records, summed per month</source>
        <translation>Tageswerte, je Monat summiert</translation>
    </message>
    <message>
        <source>Daily records, summed per year</source>
        <translation>Tageswerte, je Jahr summiert</translation>
    </message>
    <message>
        <source>Run time</source>
        <translation>Laufzeit</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Arbeit</translation>
    </message>
    <message>
        <source>Idle pause</source>
        <translation>Leerlaufpause</translation>
    </message>
    <message>
        <source>time per day</source>
        <comment>the title of a time axis</comment>
        <translation>Zeit pro Tag</translation>
    </message>
    <message>
        <source>time per week</source>
        <comment>the title of a time axis</comment>
        <translation>Zeit pro Woche</translation>
    </message>
    <message>
        <source>time per month</source>
        <comment>the title of a time axis</comment>
        <translation>Zeit pro Monat</translation>
    </message>
    <message>
        <source>time per year</source>
        <comment>the title of a time axis</comment>
        <translation>Zeit pro Jahr</translation>
    </message>
    <message>
        <source>work in the range</source>
        <comment>the title of a time axis</comment>
        <translation>Arbeit im Zeitraum</translation>
    </message>
    <message>
        <source>(unassigned)</source>
        <comment>the category of tasks without one</comment>
        <translation>(ohne Kategorie)</translation>
    </message>
    <message>
        <source>Other categories</source>
        <translation>Weitere Kategorien</translation>
    </message>
    <message>
        <source>Efficiency</source>
        <translation>Effizienz</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n tasks with work in the range, %2 more without</source>
        <comment>%1 of %n task with work in the range, %2 more without</comment>
        <translation>
            <numerusform>%1 von %n Aufgabe mit Arbeit im Zeitraum, %2 weitere ohne</numerusform>
            <numerusform>%1 von %n Aufgaben mit Arbeit im Zeitraum, %2 weitere ohne</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n tasks</source>
        <comment>%1 of %n task</comment>
        <translation>
            <numerusform>%1 von %n Aufgabe</numerusform>
            <numerusform>%1 von %n Aufgaben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tasks with work in the range, %1 more without</source>
        <comment>%n task with work in the range, %1 more without</comment>
        <translation>
            <numerusform>%n Aufgabe mit Arbeit im Zeitraum, %1 weitere ohne</numerusform>
            <numerusform>%n Aufgaben mit Arbeit im Zeitraum, %1 weitere ohne</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n tasks</source>
        <comment>%n task</comment>
        <translation>
            <numerusform>%n Aufgabe</numerusform>
            <numerusform>%n Aufgaben</numerusform>
        </translation>
    </message>
    <message>
        <source>archived</source>
        <comment>a deleted task</comment>
        <translation>archiviert</translation>
    </message>
    <message>
        <source>Deleted; its time is kept in the archive.</source>
        <translation>Gelöscht; ihre Zeit bleibt im Archiv erhalten.</translation>
    </message>
    <message>
        <source>Show %1 more</source>
        <comment>more rows of the task table</comment>
        <translation>%1 weitere zeigen</translation>
    </message>
    <message>
        <source>Sum</source>
        <comment>the sum of a row or column of the week grid</comment>
        <translation>Summe</translation>
    </message>
</context>
<context>
    <name>TfrmCharts</name>
    <message>
        <source>Statistics</source>
        <translation>Statistik</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2</source>
        <translation>%1 konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Speichern unter</translation>
    </message>
</context>
<context>
    <name>TfrmHistory</name>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Work</source>
        <translation>Arbeit</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Split here</source>
        <translation>Hier teilen</translation>
    </message>
    <message>
        <source>The moment to split the chosen interval at</source>
        <translation>Der Zeitpunkt, an dem das gewählte Intervall geteilt wird</translation>
    </message>
    <message>
        <source>Start of the chosen interval, or of one to add</source>
        <translation>Beginn des gewählten Intervalls oder eines neuen</translation>
    </message>
    <message>
        <source>End of the chosen interval, or of one to add</source>
        <translation>Ende des gewählten Intervalls oder eines neuen</translation>
    </message>
    <message>
        <source>History: %1</source>
        <translation>Verlauf: %1</translation>
    </message>
    <message>
        <source>running</source>
        <translation>läuft</translation>
    </message>
    <message>
        <source> +1 day</source>
        <translation> +1 Tag</translation>
    </message>
    <message>
        <source>The running interval can only be stopped.</source>
        <translation>Das laufende Intervall lässt sich nur stoppen.</translation>
    </message>
    <message>
        <source>The end must come after the start.</source>
        <translation>Das Ende muss nach dem Beginn liegen.</translation>
    </message>
    <message>
        <source>That lies in the future.</source>
        <translation>Das liegt in der Zukunft.</translation>
    </message>
    <message>
        <source>That overlaps another interval of the task.</source>
        <translation>Das überschneidet sich mit einem anderen Intervall der Aufgabe.</translation>
    </message>
    <message>
        <source>Days in the archive are not changed.</source>
        <translation>Tage im Archiv werden nicht geändert.</translation>
    </message>
    <message>
        <source>Split at a moment inside the interval.</source>
        <translation>Teilen Sie an einem Zeitpunkt innerhalb des Intervalls.</translation>
    </message>
    <message>
        <source>Choose an interval first.</source>
        <translation>Wählen Sie zuerst ein Intervall.</translation>
    </message>
    <message>
        <source>That cannot be done now.</source>
        <translation>Das ist jetzt nicht möglich.</translation>
    </message>
    <message>
        <source>Intervals</source>
        <translation>Intervalle</translation>
    </message>
    <message>
        <source>Split at</source>
        <translation>Teilen bei</translation>
    </message>
</context>
<context>
    <name>TfrmMain</name>
    <message>
        <source>Edit task</source>
        <translation>Aufgabe bearbeiten</translation>
    </message>
    <message>
        <source>Delete task</source>
        <translation>Aufgabe löschen</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Ausblenden</translation>
    </message>
    <message>
        <source>Start task</source>
        <translation>Aufgabe starten</translation>
    </message>
    <message>
        <source>Add task</source>
        <translation>Aufgabe hinzufügen</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Diagramme</translation>
    </message>
    <message>
        <source>Stop task</source>
        <translation>Aufgabe stoppen</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Aufgaben</translation>
    </message>
</context>
<context>
    <name>TfrmNewTask</name>
    <message>
        <source>New task</source>
        <translation>Neue Aufgabe</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Add task</source>
        <translation>Aufgabe hinzufügen</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Ändern</translation>
    </message>
    <message>
        <source>Edit task</source>
        <translation>Aufgabe bearbeiten</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>The task&apos;s intervals: change, split, delete or add one</source>
        <translation>Die Intervalle der Aufgabe: eines ändern, teilen, löschen oder hinzufügen</translation>
    </message>
</context>
<context>
    <name>TfrmOptions</name>
    <message>
        <source>Horalog ver.%1</source>
        <translation>Horalog Vers. %1</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation>Dokumentation</translation>
    </message>
    <message>
        <source>Start/stop measurement shortcut:   WIN +</source>
        <translation>Tastenkürzel für Start/Stopp:   WIN +</translation>
    </message>
    <message>
        <source>Pause measurement after idle seconds:</source>
        <translation>Pausieren nach Sekunden Leerlauf:</translation>
    </message>
    <message>
        <source>Sort by</source>
        <translation>Sortieren nach</translation>
    </message>
    <message>
        <source>Priority</source>
        <translation>Priorität</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Show at startup</source>
        <translation>Beim Start anzeigen</translation>
    </message>
    <message>
        <source>Data: no folder</source>
        <translation>Daten: kein Ordner</translation>
    </message>
    <message>
        <source>No folder for the data file: nothing is saved</source>
        <translation>Kein Ordner für die Datendatei: Es wird nichts gespeichert</translation>
    </message>
    <message>
        <source>Data: %1</source>
        <translation>Daten: %1</translation>
    </message>
    <message>
        <source>Data file and archive: %1</source>
        <translation>Datendatei und Archiv: %1</translation>
    </message>
    <message>
        <source>moved from the program folder</source>
        <translation>aus dem Programmordner verschoben</translation>
    </message>
    <message>
        <source>
Moved there from the program folder %1, where Horalog cannot write</source>
        <translation>
Dorthin verschoben aus dem Programmordner %1, in den Horalog nicht schreiben kann</translation>
    </message>
    <message>
        <source>cannot be written: not saved</source>
        <translation>nicht beschreibbar: nicht gespeichert</translation>
    </message>
    <message>
        <source>
Horalog cannot write there: nothing measured or changed is saved</source>
        <translation>
Horalog kann dort nicht schreiben: Nichts Gemessenes oder Geändertes wird gespeichert</translation>
    </message>
    <message>
        <source>Idle: none — measurements do not pause by themselves</source>
        <translation>Leerlauf: unbekannt — keine automatische Pause</translation>
    </message>
    <message>
        <source>The system does not tell Horalog how long you have been idle, so measurements do not pause by themselves; they pause only while the screen saver runs or the screen is locked</source>
        <translation>Das System teilt Horalog nicht mit, wie lange Sie untätig waren; Messungen pausieren daher nicht von selbst, sondern nur, solange der Bildschirmschoner läuft oder der Bildschirm gesperrt ist</translation>
    </message>
    <message>
        <source>Idle: %1</source>
        <translation>Leerlauf: %1</translation>
    </message>
    <message>
        <source>Idle time from: %1</source>
        <translation>Leerlaufzeit von: %1</translation>
    </message>
    <message>
        <source>WIN + %1 could not be taken as shortcut.</source>
        <translation>WIN + %1 ließ sich nicht als Tastenkürzel belegen.</translation>
    </message>
    <message>
        <source>Start with the desktop</source>
        <translation>Mit dem Desktop starten</translation>
    </message>
</context>
<context>
    <name>TfrmReminders</name>
    <message>
        <source>Reminders</source>
        <translation>Erinnerungen</translation>
    </message>
    <message>
        <source>Offer an idle pause as work when it lasted</source>
        <translation>Leerlaufpause als Arbeit anbieten ab</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Remind me when nothing is measured for</source>
        <translation>Erinnern, wenn nichts gemessen wird seit</translation>
    </message>
    <message>
        <source>active minutes</source>
        <translation>aktiven Minuten</translation>
    </message>
    <message>
        <source>and when one measurement runs over</source>
        <translation>und wenn eine Messung länger läuft als</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TrayText</name>
    <message>
        <source>Horalog [stopped]</source>
        <translation>Horalog [gestoppt]</translation>
    </message>
    <message>
        <source>Horalog [started]</source>
        <translation>Horalog [gestartet]</translation>
    </message>
    <message>
        <source>Horalog - %1 [%2]</source>
        <translation>Horalog - %1 [%2]</translation>
    </message>
    <message>
        <source>Task name: %1
Current: %2
Total: %3</source>
        <translation>Aufgabe: %1
Aktuell: %2
Gesamt: %3</translation>
    </message>
    <message>
        <source>Task stopped</source>
        <translation>Aufgabe gestoppt</translation>
    </message>
    <message>
        <source>Task started</source>
        <translation>Aufgabe gestartet</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 Min.</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 Std.</translation>
    </message>
    <message>
        <source>%1 h %2 min</source>
        <translation>%1 Std. %2 Min.</translation>
    </message>
    <message>
        <source>Away %1 — not counted</source>
        <translation>%1 abwesend — nicht angerechnet</translation>
    </message>
    <message>
        <source>Click here to count the %1 as work on %2.</source>
        <translation>Hier klicken, um die %1 als Arbeit an %2 anzurechnen.</translation>
    </message>
    <message>
        <source>No task chosen</source>
        <translation>Keine Aufgabe gewählt</translation>
    </message>
    <message>
        <source>%1 — %2 today</source>
        <translation>%1 — heute %2</translation>
    </message>
    <message>
        <source>Nothing is being measured.</source>
        <translation>Es wird nichts gemessen.</translation>
    </message>
    <message>
        <source>A measurement cannot begin before today&apos;s midnight; stop it and add yesterday&apos;s time as an interval.</source>
        <translation>Eine Messung kann nicht vor der letzten Mitternacht beginnen; stoppen Sie sie und tragen Sie die Zeit von gestern als Intervall nach.</translation>
    </message>
    <message>
        <source>The task was already measured then: the earlier start would overlap its last interval.</source>
        <translation>Die Aufgabe wurde da bereits gemessen: Der frühere Beginn würde ihr letztes Intervall überlappen.</translation>
    </message>
    <message>
        <source>The start of the measurement cannot be moved there.</source>
        <translation>Der Beginn der Messung lässt sich nicht dorthin verschieben.</translation>
    </message>
    <message numerus="yes">
        <source>%1 measured for over %n h</source>
        <translation>
            <numerusform>%1 seit über %n Stunde gemessen</numerusform>
            <numerusform>%1 seit über %n Stunden gemessen</numerusform>
        </translation>
    </message>
    <message>
        <source>The measurement has run without a break since then. If you forgot it, stop it with Super+%1; time you did not work can be taken out in the task&apos;s intervals.</source>
        <translation>Die Messung läuft seitdem ohne Pause. Falls Sie sie vergessen haben, stoppen Sie sie mit Super+%1; Zeit, in der Sie nicht gearbeitet haben, lässt sich in den Intervallen der Aufgabe herausnehmen.</translation>
    </message>
    <message>
        <source>Nothing is being measured — Super+%1 starts %2</source>
        <translation>Es wird nichts gemessen — Super+%1 startet %2</translation>
    </message>
    <message>
        <source>You have been at the computer for a while without a running measurement.</source>
        <translation>Sie sind schon eine Weile am Computer, ohne dass eine Messung läuft.</translation>
    </message>
</context>
<context>
    <name>UserActivity</name>
    <message>
        <source>GNOME (Mutter idle monitor)</source>
        <translation>GNOME (Leerlaufmonitor von Mutter)</translation>
    </message>
    <message>
        <source>Screen saver service (org.freedesktop.ScreenSaver)</source>
        <translation>Bildschirmschonerdienst (org.freedesktop.ScreenSaver)</translation>
    </message>
    <message>
        <source>Wayland idle notification (ext-idle-notify-v1)</source>
        <translation>Wayland-Leerlaufmeldung (ext-idle-notify-v1)</translation>
    </message>
    <message>
        <source>Wayland idle notification (org_kde_kwin_idle)</source>
        <translation>Wayland-Leerlaufmeldung (org_kde_kwin_idle)</translation>
    </message>
    <message>
        <source>Windows (last input info)</source>
        <translation>Windows (letzte Eingabe)</translation>
    </message>
    <message>
        <source>X11 screen saver extension</source>
        <translation>X11-Bildschirmschoner-Erweiterung</translation>
    </message>
</context>
<context>
    <name>Viewer</name>
    <message>
        <source>The statistics window cannot open. %1</source>
        <translation>Das Statistikfenster lässt sich nicht öffnen. %1</translation>
    </message>
    <message>
        <source>The statistics page %1 is missing.</source>
        <translation>Die Statistikseite %1 fehlt.</translation>
    </message>
    <message>
        <source>its figures could not be put together for the page</source>
        <translation>die Zahlen ließen sich nicht für die Seite zusammenstellen</translation>
    </message>
    <message>
        <source>no temporary file for its figures</source>
        <translation>keine temporäre Datei für die Zahlen</translation>
    </message>
    <message>
        <source>The statistics window cannot run as the user root: the web engine&apos;s sandbox does not allow it.</source>
        <translation>Das Statistikfenster kann nicht als Benutzer root laufen: Die Sandbox der Web-Engine lässt es nicht zu.</translation>
    </message>
</context>
<context>
    <name>ViewerProcess</name>
    <message>
        <source>The statistics viewer %1 is missing.</source>
        <translation>Das Statistikprogramm %1 fehlt.</translation>
    </message>
    <message>
        <source>The statistics page %1 is missing.</source>
        <translation>Die Statistikseite %1 fehlt.</translation>
    </message>
    <message>
        <source>The statistics viewer ended unexpectedly: %1</source>
        <translation>Das Statistikprogramm endete unerwartet: %1</translation>
    </message>
    <message>
        <source>The statistics viewer %1 could not be started: %2</source>
        <translation>Das Statistikprogramm %1 ließ sich nicht starten: %2</translation>
    </message>
</context>
</TS>
