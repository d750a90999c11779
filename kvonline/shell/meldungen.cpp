/*
 * Turns message numbers into the German texts and web addresses the client works with.
 * TMeldungen::MeldungsText is the entry point: it remembers the number, fetches the current names
 * and hosts through the Werte callback, lets MeldungAusKatalog build the text and hands it to the
 * Protokoll callback unless it is a table label or an address. The text comes back with its ###
 * marks still in it; PlatzhalterFuellen replaces them in a separate step. The catalogue keeps no
 * state of its own, while the list of remembered numbers changes with each call.
 */
#include "kvonline/shell/meldungen.h"

#include "kvonline/shell/edition.h"

namespace kvonline::shell {

namespace {

// Builds the fallback for a number without an entry. The number is part of the text, so a wrong
// call can be recognised on the screen and in the log: 13, for example, gives "Nicht definierte
// Meldungsnummer 13" and a second line with advice.
std::string Unbekannt(int nummer) {
    return "Nicht definierte Meldungsnummer " + std::to_string(nummer) + "\n" +
           "Wenden Sie sich an den Hersteller. Danke!";
}

}  // namespace

// Looks up one number and returns a new string that the caller may change freely. Values from w
// are inserted at once, whereas ### marks are left for PlatzhalterFuellen. Callers use the numbers
// as literals, such as 143 to 145 in the LAN adapter window, so an existing number must keep its
// meaning. The texts are handled as UTF-8: MyDrive1Click converts one with Utf8ZuAnsi before
// writing it to a file.
std::string MeldungAusKatalog(int nummer, const TMeldungsWerte& w, bool& gefunden) {
    // Set before the switch so that every return inside it reports a hit; only the way through
    // default takes it back.
    gefunden = true;
    // Each entry ends in its own return, so no break is needed. An entry added without a return
    // would run on into the text of the next number. The compiler rejects a number that is used
    // twice.
    switch (nummer) {
        // These numbers are known but have no text. They share one return and leave gefunden true,
        // so a caller can tell an intentionally empty message from a missing one. In MeldungsText
        // they are still remembered, and the log gets its fixed prefix with nothing behind it.
        case 8:
        case 59:
        case 62:
        case 91:
        case 93:
        case 104:
        case 115:
        case 117:
        case 118:
        case 120:
        case 121:
        case 122:
        case 131:
        case 135:
        case 164:
        case 168:
        case 183:
        case 206:
        case 211:
        case 254:
        case 276:
        case 343:
            return {};
        case 1:
            return std::string("Sie müssen dieses Programm KVOnline updaten, bevor sie spielen können.");
        case 2:
            return std::string("Versions-Check");
        case 3:
            return std::string("ERROR");
        case 4:
            return std::string("Anmelden WServer");
        case 5:
            return std::string("Online");
        case 6:
            return std::string("Offline");
        case 7:
            return std::string("Verbinde..");
        case 9:
            return std::string("Installiert");
        case 10:
            return std::string("Mind.Version");
        case 11:
            return std::string("Name des Raums");
        // The 30 characters are only stated here; nothing in the catalogue measures a name. If the
        // limit changes where names are checked, this wording has to change with it.
        case 12:
            return std::string("Der Raumname darf höchstens 30 Zeichen lang sein.");
        case 14:
            return std::string("Raum wählen.");
        case 15:
            return std::string("Kein freier Listenport gefunden.");
        case 16:
            return std::string("Neuen Raum definieren.");
        case 17:
            return std::string("\"=\" nicht erlaubt.");
        case 18:
            return std::string("Ein Raum mit diesem Namen existiert bereits.");
        case 19:
            return std::string("Der Raum konnte nicht erstellt werden.");
        case 20:
            return std::string("Keine Raumdaten gefunden.");
        // This text explains the situation and then asks a question, so it needs a box with a
        // choice and not a plain notice. The same holds for the other entries that end in a
        // question mark.
        case 21:
            return std::string("Sie haben keinen Raum ausgewählt.\r\nWollen Sie offline gehen?");
        case 22:
            return std::string("Kann keinen freien Port finden.");
        case 23:
            return std::string("Allegmeiner Fehler.");
        case 24:
            return std::string("Raum");
        case 25:
            return std::string("Schwerer Ausnahmefehler.");
        case 26:
            return std::string("Abmelden...");
        // The entries 27 to 40 are names of games rather than sentences, so they carry no full
        // stop and can be used as labels. MeldungsText treats them like any other message and logs
        // them.
        case 27:
            return std::string("Differenzler");
        case 28:
            return std::string("Sticheln");
        case 29:
            return std::string("Plusminus");
        case 30:
            return std::string("Guggitaler");
        case 31:
            return std::string("Total Guggitaler");
        case 32:
            return std::string("Schiltenoberjass");
        case 33:
            return std::string("Schaufeldamejass");
        case 34:
            return std::string("Molotow");
        case 35:
            return std::string("Schellenjass");
        case 36:
            return std::string("21er Handjass");
        case 37:
            return std::string("26er Handjass");
        case 38:
            return std::string("Einfacher Schieber");
        // Among the game names this is the one that takes the product name from w. With the name
        // "X" the result is "X Schieber"; the blank belongs to the literal, so the name itself
        // should come without one at its end.
        case 39:
            return w.Produktname + std::string(" Schieber");
        case 40:
            return std::string("Persönlicher Schieber");
        case 41:
            return std::string("Kann Botschaft Duzo-Verbindung nicht registrieren.");
        // The product name is replaced by the edition's value, but "kvOnline" is written out in
        // the literal. Many entries mix the two, so changing the value in w does not rename the
        // client everywhere.
        case 42:
            return std::string("Sie müssen ") + w.Produktname +
                   std::string(" beenden, bevor Sie kvOnline starten.");
        case 43:
            return std::string(
                "Sie sind nicht online und können deshalb keinen Spieltisch eröffnen.\r\n\r\nDrücken Sie den "
                "Knopf \"Anmelden\".");
        // The doubled && is returned as it stands. Qt buttons and menus read a single & as the
        // mark of a shortcut key and show && as one &; a display without that rule shows both
        // characters. Entry 63 is written the same way.
        case 44:
            return std::string("Ungültiger Spielname (Die Zeichen && und - sind nicht zugelassen.).");
        case 45:
            return std::string("Wollen Sie das Spiel verlassen?");
        case 46:
            return std::string(
                "Sie spielen momentan in einem Spiel mit.\r\nSie müssen den Tisch verlassen, bevor Sie in "
                "ein neues Spiel einsteigen können.");
        case 47:
            return std::string("Alle Gegnerinnen haben den Tisch verlassen.");
        // The entries 48, 49 and 50 are the labels for waiting, open and running games.
        // MeldungsText names exactly these three numbers as exempt from logging, so a label moved
        // to another number would start to appear in the log.
        case 48:
            return std::string("Warten:");
        case 49:
            return std::string("Offenes Spiel:");
        case 50:
            return std::string("Laufendes Spiel:");
        // The product name is inserted three times, once in the first sentence and twice around
        // the advice to close both programs. The lines starting with a hyphen are part of one
        // string, so the box showing it has to respect the line breaks.
        case 51:
            return std::string("Dein kvOnline und dein ") + w.Produktname +
                   std::string(" sind nicht miteinander verbunden.\r\nSchliesse ") + w.Produktname +
                   std::string(
                       " und kvOnline und starte kvOnline erneut.\r\nFalls das Problem dann immer noch nicht "
                       "behoben ist:\r\n\r\n- Schalte den PC aus und wieder ein.\r\n- Ändere die Portnummer "
                       "(siehe Menu Optionen -> Programmeinstellungen)\r\n- Prüfe unbedingt deine "
                       "Firewalleinstellungen!");
        // The same request exists in the polite form as 298. Several messages come in such pairs,
        // for instance 101 and 74, so a change of content has to be made in both, and a caller
        // picks the number that fits its tone.
        case 52:
            return std::string("Überprüfe Name und Passwort.");
        case 53:
            return std::string("Sind Sie eine neue Spielerin oder ein neuer Spieler?");
        case 54:
            return std::string("Konnte Datei nicht kopieren.");
        case 55:
            return std::string("Wollen Sie den Tisch wieder verlassen?");
        case 56:
            return std::string("Von kvOnline verwendeter Port");
        case 57:
            return std::string("Sie sind noch nicht online. Drücken Sie Anmelden.");
        case 58:
            return std::string("Wollen Sie sich bei kvOnline abmelden?");
        case 60:
            return std::string("Fehler beim Anmelden.");
        case 61:
            return std::string("Das Zeichen ? ist im Namen nicht erlaubt.");
        case 63:
            return std::string("Das Zeichen && ist im Namen nicht erlaubt.");
        // The line break sits in the middle of the sentence and is only layout. A text used in a
        // single-line label would need another entry, as nothing here removes line breaks.
        case 64:
            return std::string("Währdend einem laufenden ") + w.Produktname +
                   std::string(" Spiel kann kein\r\nTest durchgeführt werden.");
        case 65:
            return std::string(
                "Drücken Sie zuerst den Button Anmelden\r\nund führen Sie den Test danach aus.");
        case 66:
            return std::string("Fehler bei der Anmeldung.\r\nVersuchen Sie es erneut.");
        case 67:
            return std::string("Wollen Sie den Spieltisch verlassen?");
        case 68:
            return std::string("Web Adresse muss mit http:// beginnen.");
        case 69:
            return std::string(
                       "Web Adresse darf keine Endung besitzen.\r\nErlaubt ist zum Beispiel http://") +
                   w.BeispielHost + std::string("/bilder");
        // Ends in a line break, so the forbidden characters can be appended on a line of their
        // own.
        case 70:
            return std::string("Die folgenden Zeichen sind NICHT erlaubt:\r\n");
        case 71:
            return std::string("Fehlerhafte eMail-Adresse.");
        case 72:
            return std::string("Die Meldung konnte nicht versendet werden.");
        // Starts in lower case and without a blank, unlike 124 or 136. Whoever puts a name in
        // front has to supply the blank as well: "X" joined directly would give "Xist nicht mehr".
        case 73:
            return std::string("ist nicht mehr mit dem Jassraum verbunden.");
        case 74:
            return std::string("Sie können keine Meldungen an Leute an Ihrem Tisch senden.");
        case 75:
            return std::string("Schreibe Deine Antwort direkt in das Eingabefeld oben.");
        case 76:
            return std::string("Weitere Meldungen anzeigen?");
        case 77:
            return std::string("Nur Buchstaben und Zahlen sind erlaubt.");
        case 78:
            return std::string("Sie müssen Ihren Namen und Ihr Passwort eingeben.");
        // States two separate rules for a name: no hyphen anywhere, and neither VOV nor VUR at the
        // beginning. Entry 44 mentions the hyphen too, so a change to that rule affects both
        // texts.
        case 79:
            return std::string(
                "Ungülitger Spielname. Der Name darf das Zeichen - nicht enthalten.\r\nDer Spielname darf "
                "nicht mit VOV oder VUR beginnen.");
        case 80:
            return std::string("Dein PC erlaubt nicht, dass andere Spieler mit deinem ") + w.Produktname +
                   std::string(
                       " verbinden können.\r\nDeine Firewall oder dein Modem blockieren die "
                       "Spieldaten.\r\nDamit hilfst du nicht mit beim Aufbau des Spielnetzes\r\n\r\nWillst "
                       "du dir Infos anzeigen lassen, wie du dies ändern kannst?");
        case 81:
            return std::string(
                "Solange Sie sich allein im Jassraum befinden können Sie kein Spiel organisieren.");
        case 82:
            return std::string(
                "Der Zugriff auf die Registry funktioniert nicht.\r\nGeben Sie den Zugriff auf den Schlüssel "
                "\r\nHKEY_CURRENT_USER\\Software\\DuzoSoft\\Tavolina2\r\nfrei und starten Sie kvOnline "
                "erneut.");
        case 83:
            return std::string(
                "Der Zugriff auf die Datei\r\n\r\nwerte.txt\r\n\r\nfunktioniert nicht.\r\n\r\nGeben Sie den "
                "Zugriff auf den Jassordner frei und starten Sie kvOnline erneut.");
        // The mark ### stands at the very end, behind a line break, and is meant for a folder. The
        // folder is not taken from w.DatenOrdner here, unlike in 106, so this text is complete
        // only after PlatzhalterFuellen.
        case 84:
            return std::string(
                       "Sie können sich nicht anmelden, da Zugriffsrechte auf Duzo-Daten auf Ihrem PC "
                       "fehlen.\r\nGeben Sie die Rechte frei und starten Sie kvOnline erneut.\r\n\r\n") +
                   w.Produktname + std::string(" muss Zugriff haben auf den Ordner:\r\n###");
        // The compiler joins neighbouring literals without a gap, so "HKEY_LOCAL_" and "MACHINE"
        // form one key name although they stand on separate source lines. Each backslash of the
        // path is written twice because a single one would start an escape sequence.
        case 85:
            return std::string(
                       "Kein Zugriff auf den "
                       "Registryschlüssel\r\nHKEY_LOCAL_"
                       "MACHINE\\System\\CurrentControlSet\\Services\\VxD\\MSTCP\\MaxConnections\r\n") +
                   w.Produktname + std::string(" kann den Wert nicht ändern.");
        case 86:
            return std::string(
                       "Kein Zugriff auf den "
                       "Registryschlüssel\r\nHKEY_LOCAL_"
                       "MACHINE\\SYSTEM\\CurrentControlSet\\Services\\Tcpip\\Parameters\\MAXUSERPORT\r\n") +
                   w.Produktname + std::string(" kann den Wert nicht ändern.");
        case 87:
            return std::string("Warnung\r\nDein Windows gibt ") + w.Produktname +
                   std::string(
                       " zu wenig Verbindungen frei.\r\nÄndere eventuell den Wert unter Optionen -> "
                       "Windowseinstellungen.");
        // The product name opens the text and appears again in the question. The sentence speaks
        // of "this change" without naming it, so it makes sense only together with the notice
        // about the value concerned.
        case 88:
            return w.Produktname + std::string(" kann diese Änderung für dich vornehmen.\r\nSoll ") +
                   w.Produktname + std::string(" den momentanen Wert ändern?");
        case 89:
            return std::string(
                "Der Wert wurde geändert.\r\nDie Änderung gilt ab dem nächsten Start von Windows.");
        // The warning that the change applies to the whole system comes before the question, so
        // the user reads it before agreeing. Entry 89 is the matching confirmation, which says
        // that the value takes effect at the next start of Windows.
        case 90:
            return std::string("Diesen Wert solltest du nur ändern, wenn dich ") + w.Produktname +
                   std::string(
                       " dazu aufgefordert hat!\r\nGib nicht zu grosse Werte ein! Diese Änderung gilt "
                       "systemweit.\r\nWert ändern?");
        case 92:
            return std::string(
                "Turnierserver Problem\r\nVersuche es in ein paar Minuten erneut oder organisiere ein "
                "Nichtturnierspiel.");
        case 94:
            return std::string("Kein gültiges JPG Format.");
        // 10055 is the Windows Sockets error WSAENOBUFS: the system has run out of buffer space or
        // queue room for connections. The number is fixed text, so this entry fits that one error
        // and no other socket failure.
        case 95:
            return std::string(
                "Windows Socket Fehler 10055 - Zu wenig Leitungen.\r\nSie müssen zuerst die Registry "
                "anpassen, bevor Sie mitspielen können.");
        // The "Error 96" inside the text repeats the entry's own number by hand. If the message
        // were moved to another number, the text would have to be changed too, or a user would
        // report the wrong one.
        case 96:
            return std::string(
                "Es ist ein Problem bei der Server-Anmeldung aufgetreten.\r\n\r\nError 96\r\nGrund: Ein "
                "Sysop oder alle Spieler an Ihrem Tisch haben Sie aus dem Raum verbannt.");
        case 97:
            return std::string(
                "Auf deinem System gibt es momentan zu wenig freien Speicher.\r\nDeshalb erscheint hinter "
                "deinem Namen (!).\r\n\r\nSchliesse Programme, welche du momentan nicht benötigst.\r\nWillst "
                "du trotzdem spielen?");
        // DienstDomain is followed directly by a full stop, so the value should be a plain domain
        // without a slash or a dot at its end.
        case 98:
            return std::string(
                       "Falls beim Anmelden ein Problem auftaucht und Sie nicht weiter wissen,\r\ndann "
                       "senden Sie das Protokoll an ") +
                   w.DienstDomain + std::string(".\r\n\r\nProtokoll einsenden?");
        case 101:
            return std::string("Du kannst keine Meldungen senden an Leute an deinem Tisch.");
        case 102:
            return std::string("Willst du alle Spielersperren aufheben?");
        case 103:
            return std::string("Alle Sperren sind aufgehoben.");
        // Ends in "Jassport=" with no blank, so the port number can be added straight away: with
        // 5000 appended, the last words read "Jassport=5000".
        case 105:
            return std::string("Dein ") + w.Produktname +
                   std::string(
                       " Port ist nicht offen.\r\nDu kannst keine Spiele organisieren.\r\nDuzo.exe und "
                       "kvOnline.exe müssen den Jassport nutzen können. Jassport=");
        // DatenOrdner is used three times. The first time "optionen.txt" follows without a
        // separator, so the value has to end in one: "D:\Jass\" gives "D:\Jass\optionen.txt",
        // while "D:\Jass" would give "D:\Jassoptionen.txt". The folder must be the one really in
        // use, because the user is told to grant access to it.
        case 106:
            return std::string("kvOnline muss Zugriff auf die Datei \r\n\r\n") + w.DatenOrdner +
                   std::string("optionen.txt\r\n\r\nhaben.\r\n\r\nBeenden Sie ") + w.Produktname +
                   std::string(
                       " Online. Geben Sie den Zugriff frei und starten Sie kvOnline erneut.\r\n\r\nDieser "
                       "Fehler tritt auf, wenn ein Virenscanner oder ein anderes Sicherheitsprogramm den "
                       "Zugriff auf\r\n") +
                   w.DatenOrdner + std::string(" nicht erlaubt.\r\n\r\n") + w.Produktname +
                   std::string(" und kvOnline müssen Dateien lesen und schreiben können im Verzeichnis ") +
                   w.DatenOrdner + std::string("\r\nund in allen Untervezeichnissen.");
        case 107:
            return std::string("Es sind nicht mehr alle Spieler am Tisch. Trotzdem starten?");
        // The colon ends the text without a blank or a line break, so a list of names needs its
        // own separator. Entries 139 and 142 end in the same way.
        case 108:
            return std::string("Nicht alle konnten mit deinem ") + w.Produktname + std::string(" verbinden:");
        // The three conditions with their figures 7 days, 2.50 and 15 opponents are fixed text.
        // The catalogue does not check them, so they have to be kept equal to the rule that
        // actually decides about admission.
        case 109:
            return std::string(
                "Du hast keine Bewilligung für diesen Raum\r\n\r\nFür eine Bewilligung notwendig:\r\n\r\n-> "
                "Du hast in den vergangenen 7 Tagen ein VOV/VUR Resultat gemeldet,\r\n-> dein "
                "Durchschnittsrang ist kleiner als 2.50,\r\n-> du hast gegen mind. 15 SpielerInnen "
                "gespielt.");
        case 110:
            return std::string("Sie müssen einen Namen auswählen.");
        case 111:
            return std::string("kvOnline läuft bereits.");
        case 112:
            return std::string(
                "Der Server ist momentan überlastet.\r\nBitte versuchen Sie es später wieder. Danke.");
        case 114:
            return std::string("Überprüfen Sie Ihre eMail Adresse.");
        case 116:
            return std::string("Es ist ein Update vorhanden.\r\nDownload Update?");
        case 123:
            return std::string("Es läuft bereits ein Privatchat.");
        // The leading blank leaves room for a player's name in front: "X" and this text give "X
        // ist bereits in einem Privatchat." Entries 125, 127, 136, 138, 147, 150, 151, 167, 199,
        // 221, 228, 237 and 284 start with a blank for the same kind of use. Trimming them would
        // glue the name to the sentence.
        case 124:
            return std::string(" ist bereits in einem Privatchat.");
        case 125:
            return std::string(" nimmt momentan keine Privatchats entgegen.");
        // The counterpart to the texts with a leading blank: here the name goes behind, and the
        // blank after the colon already separates it. 133, 170, 238, 264, 268, 286 and 291 also
        // end in a blank.
        case 126:
            return std::string("Starte Privatchat mit : ");
        case 127:
            return std::string(" hat den privaten Chat beendet.");
        case 128:
            return std::string(
                "Falls du gewisse Fenster nicht siehst, welche momentan eigentlich sichtbar sein "
                "sollten,\r\ndann hast du diese wahrscheinlich irgendwo an den Rand verschoben oder "
                "verkleinert.\r\n\r\nWillst du alle momentan von kvOnline verwalteten Fenster neu anordnen?");
        case 129:
            return std::string("Privatchat mit Leuten an deinem Spieltisch wird nicht unterstützt.");
        case 130:
            return std::string("Auf deinem System fehlt eine Datei zur Anzeige der Ranglisten");
        // Ends in an empty line, so the names of the blocked players can be listed below it. The
        // heading alone would leave the reader without the reason for the refusal.
        case 132:
            return std::string(
                "Du sperrst Spielerinnen oder Spieler an diesem Spieltisch und willst\r\ndeshalb nicht an "
                "diesem Tisch mitjassen.\r\n\r\nDu sperrst:\r\n\r\n");
        case 133:
            return std::string("Verbindungsproblem zu ");
        case 134:
            return std::string("Soll das Chatfenster geschlossen werden?");
        case 136:
            return std::string(" ist momentan versteckt und kann deshalb nicht angeschrieben werden.");
        case 137:
            return std::string(
                "Sie befinden sich momentan nicht im Warten\r\nund können deshalb den Raum nicht wechseln.");
        case 138:
            return std::string(" ist nicht mehr online.\r\nSoll die Meldung später gesendet werden?");
        case 139:
            return std::string(
                "Die Verbindung von deinem PC zu diesen PCs ist momentan zu schlecht für einen Start:");
        // The text explains what JA and what NEIN will do, so the box must offer exactly this
        // choice and the caller must act on it in this sense. JA closes the connections to the
        // slow players; NEIN leads to a start over the online network.
        case 140:
            return std::string(
                "Sollen die Verbindungen zu den langsamen PCs geschlossen werden?\r\n\r\nWenn du JA wählst, "
                "so werden die Verbindungen zu den langsamen Spielern geschlossen.\r\n\r\nWählst du NEIN, so "
                "versucht Duzo das Spiel über das Onlinenetzwerk zu starten.");
        case 141:
            return std::string("Sie müssen einen Namen und eine eMail Adresse angeben.");
        case 142:
            return std::string("Die folgende Verbindung ist momentan zu schlecht für einen Start:");
        // Shown by OKClick of the LAN adapter window when the typed address is not in the adapter
        // list. The text says the change cannot be made, and indeed the window returns before it
        // writes the address and stays open for another try.
        case 143:
            return std::string(
                "Die von Ihnen angegebene IP Adresse ist keinem Adapter in Ihrem PC zugeordnet.\r\nDie "
                "Änderung kann deshalb nicht vorgenommen werden.\r\nTipp: Wählen Sie einen Adapter aus der "
                "Liste aus.");
        // OKClick of the LAN adapter window shows this only if the chosen address differs from the
        // one displayed at opening. Going from the default to the same address typed by hand
        // therefore brings no request to restart.
        case 144:
            return std::string("Starten Sie ") + w.Produktname +
                   std::string(" neu, damit die Änderung vorgenommen werden kann.");
        // Shown by OKClick of the LAN adapter window if its adapter list is empty. In that case
        // neither the check box nor an address is stored from the window.
        case 145:
            return std::string("kvOnline hat keinen Adapter gefunden.\r\nPrüfen Sie Ihre Hardware.");
        case 146:
            return std::string(
                "Du hast zwei IDs (ID1 und ID2) zur Vefügung.\r\nSperren, welche andere Spielerinnen und "
                "Spieler gegen dich aussprechen,\r\ngelten jeweils nur für die von dir gewählte "
                "ID.\r\n\r\nSperrt dich jemand wenn du mit ID1 spielst, so gelten diese Sperren\r\nnicht, "
                "wenn du mit ID2 spielst.");
        // A name goes in front of the leading blank, and the product name is inserted further on.
        // With "Y" in front and product "X" the start reads "Y verwendet eine zu alte X Online
        // Version."
        case 147:
            return std::string(" verwendet eine zu alte ") + w.Produktname +
                   std::string(" Online Version.\r\n\r\nDu kannst deshalb an diesem Tisch nicht jassen.");
        case 149:
            return std::string(
                "Hier müssen Sie nur dann Änderungen vornehmen, wenn in Ihrem Computer "
                "mehrere\r\nNetzwerkkarten installiert sind und Ihr Jassprogramm über die "
                "Standardkarte\r\nnicht verbinden kann.\r\n\r\nWenn Sie nach dem Anmelden Onlinespieler "
                "sehen, dann müssen Sie hier sicher\r\nKEINE Änderungen vornehmen.");
        case 150:
            return std::string(
                " will entweder überhaupt nicht gesperrt oder aber in allen Punkten gesperrt werden.");
        case 151:
            return std::string(" verbietet das Speichern persönlicher Daten.");
        // The comparison contains a conversion: 2.5 seconds are 2500 milliseconds. The figures in
        // the window are round-trip times in milliseconds, so a change of the unit there would
        // make both the explanation and the example wrong.
        case 152:
            return std::string(
                "Dieses Fenster zeigt dir an, wer wie schnell mit den Leuten im Jassraum verbunden "
                "ist.\r\n\r\nAngegeben wird die Zeit, welche im Schnitt benötigt wird um von einem PC zu "
                "einem anderen PC\r\nund wieder zurück ein Datenpaket zu transportieren. (Angabe in "
                "Millisekunden)\r\n\r\nKleine Zahl = gute Internetverbindung zu den anderen "
                "SpielerInnen\r\nGrosse Zahl = schlechte Internetverbindung zu den anderen "
                "SpielerInnen\r\n\r\nVergleich: Datenpaket senden von der Erde zum Mond und zurück zur Erde: "
                "ca. 2,5 Sekunden,\r\nalso 2500 Millisekunden");
        // The mark stands on a line of its own, which leaves space for a long path: with "a.txt"
        // filled in, the text reads "Datei", "a.txt", "nicht gefunden." on three lines.
        case 153:
            return std::string("Datei\r\n###\r\nnicht gefunden.");
        case 154:
            return std::string(
                "Auf deinem System ist kein Programm definiert, welches diese Datei öffnen kann:");
        case 155:
            return std::string("Auf deinem PC ist zu wenig Speicher frei, um diese Datei zu öffnen:");
        // The text announces that the client is about to look for the file on the server, so it
        // belongs before the download and not after it. If the download fails, 157 is the entry
        // that says so.
        case 156:
            return std::string(
                       "Auf deinem System fehlt eine Datei. Lösche NIEMALS Dateien aus deinem "
                       "Jassverzeichnis.\r\nkvOnline versucht nun die Datei auf dem Server von ") +
                   w.DienstDomain +
                   std::string(" zu finden und neu zu installieren.\r\n\r\nBitten habe einen Moment Geduld.");
        case 157:
            return std::string(
                "Die Datei kann momentan nicht heruntergeladen werden. Versuchen Sie es später wieder.");
        // Two kinds of replacement meet here. The product name is inserted now from w; the
        // player's name for ### comes only with PlatzhalterFuellen. Text returned by MeldungsText
        // and shown directly would still contain the three hash signs.
        case 158:
            return std::string("Info:\r\nDeine Internetverbindung zu ### ist ziemlich schlecht.\r\n\r\n") +
                   w.Produktname +
                   std::string(
                       " empfiehlt dir, einen anderen Jasstisch auszuwählen.\r\n\r\nWillst du den Tisch "
                       "verlassen?");
        case 159:
            return std::string("Sie wurden mit diesem Raum verbunden, weil der Hauptraum momentan voll ist.");
        case 160:
            return std::string("Dein Spieltisch wurde soeben in einen anderen Jassraum verlegt.");
        case 161:
            return w.Produktname + std::string(" Info");
        // The explanation names this as an administrator's function that moves all running games,
        // so it should be shown before the action. The question at the end is the last point at
        // which the move can be declined.
        case 162:
            return std::string(
                "ADMIN Funktion!\r\n\r\nAlle laufenden Spiele werden in einen Nebenraum verlagert.\r\nBitte "
                "nur im Notfall verwenden.\r\nSollen die laufenden Spiele in einen Nebenraum verlagert "
                "werden?");
        case 163:
            return std::string("Der Tisch ist bereits voll.");
        case 165:
            return std::string(
                "Momentan befindet sich kein Server an diesem Spieltisch.\r\nDas Spiel wird über das "
                "Onlinenetzwerk geleitet.");
        case 166:
            return std::string("Dein PC ist der schnellste Server an diesem Tisch.");
        case 167:
            return std::string(" hat die Organisiation des Spiels an dich übergeben.");
        case 169:
            return std::string(
                "Es befinden sich genug PCs \"ohne C\" im Jassraum.\r\nDu kannst deshalb momentan auch mit "
                "deinem \"C\" Spiele eröffnen.\r\n\r\nWillst du dir Infos zu diesem Thema anzeigen lassen?");
        case 170:
            return std::string("Der schnellste Server an diesem Spieltisch organisiert dieses Spiel: ");
        case 171:
            return std::string(
                "Soll die Spielerin / der Spieler mit folgendem Namen aus dem Raum verbannt werden?");
        // The text is a question about repeating the start. It does not name the PCs concerned;
        // 108 is the entry that introduces such a list.
        case 172:
            return std::string("Nicht alle PCs an deinem Tisch waren mit deinem ") + w.Produktname +
                   std::string(" verbunden.\r\nSoll noch einmal ein Start versucht werden?");
        case 173:
            return std::string(
                "Du hast das Speichern persönlicher Infos verboten und kannst deshalb selbst auch keine "
                "Infos abspeichern.");
        case 174:
            return std::string(
                "Du willst, dass andere Spieler bei dir \"alles oder nix\" sperren können.\r\nDeshalb kannst "
                "auch du \"alles oder nix\" sperren.");
        // Built from the product name, whereas 227 holds a fixed title with "Online" behind it.
        // Only this one follows a change of the edition's name. Entry 161 is built in the same way
        // with "Info".
        case 175:
            return w.Produktname + std::string(" Online");
        case 176:
            return std::string("Fehler beim Anmelden.\r\nVersuchen Sie es in ein paar Minuten erneut.");
        case 178:
            return std::string("Diese Bilder gehören bereits anderen Spielerinnen/Spielern.");
        // From here on several entries are web addresses. WebBasis makes the first part from the
        // host in w, and the literal brings the leading slash, so the base must not end in one. If
        // the base starts with "http", MeldungsText returns such an entry without logging it.
        case 179:
            return WebBasis(w.HauptServer) + std::string("/kvonline/getinfos.htm");
        case 181:
            return WebBasis(w.HauptServer) + std::string("/kvonline/kvonline.htm");
        // Built on ZweitServer, while 210 leads to a script of the same name in another folder on
        // PartnerServer. The two are separate numbers, so the caller decides which server is
        // addressed; there is no automatic change from one to the other here.
        case 182:
            return WebBasis(w.ZweitServer) + std::string("/cgi-bin/iplisteposten.pl");
        // Ends in a slash because it is a folder. A file name can be appended directly: "a.htm"
        // gives ".../kvonline/a.htm". 185 and 188 are folders too, so a slash added by the caller
        // would be doubled.
        case 184:
            return WebBasis(w.HauptServer) + std::string("/kvonline/");
        case 185:
            return WebBasis(w.HauptServer) + std::string("/cgi-bin/kvOnlineNeu/");
        // 186 and 187 lead to the script "anmelden.pl" on ZweitServer and BackupServer. The
        // folders differ ("/cgi-bin/" and "/cgi-bin/Perl/"), so exchanging just the host would not
        // turn one address into the other.
        case 186:
            return WebBasis(w.ZweitServer) + std::string("/cgi-bin/anmelden.pl");
        case 187:
            return WebBasis(w.BackupServer) + std::string("/cgi-bin/Perl/anmelden.pl");
        case 188:
            return WebBasis(w.HauptServer) + std::string("/d/");
        // The last part of this address is the same file name that 214 returns alone. A renamed
        // ranking file has to be changed in both entries, or download and local name would no
        // longer agree.
        case 189:
            return WebBasis(w.HauptServer) + std::string("/downloads/VOVRanglisten.htm");
        case 190:
            return WebBasis(w.HauptServer) + std::string("/optionen.htm");
        // This entry contains an address but starts with a line break and the rights notice. The
        // test for "http" in MeldungsText looks only at the first characters, so this text is
        // logged like an ordinary message.
        case 191:
            return std::string("\r\n") + w.Rechtevermerk + std::string("\r\n\r\n") + WebBasis(w.HauptServer);
        case 192:
            return WebBasis(w.HauptServer) + std::string("/kvonline/abmeldung.htm");
        // The bare start page. The slash comes from the literal, as in the longer addresses, which
        // shows that the base from WebBasis is used without one.
        case 193:
            return WebBasis(w.HauptServer) + std::string("/");
        // Has neither a file extension nor a slash at the end, and 213 has the same shape on
        // PartnerServer. Anything appended continues the last name: with "1" the address ends in
        // "VOV1".
        case 194:
            return WebBasis(w.HauptServer) + std::string("/turnier/VOV");
        // The file name "vov_ranglisten.htm" returns in 313 as a local path below "top". The
        // spelling differs from "VOVRanglisten.htm" in 189 and 214, so the two pairs must not be
        // mixed up.
        case 195:
            return WebBasis(w.HauptServer) + std::string("/turnier/vov_ranglisten.htm");
        case 196:
            return WebBasis(w.HauptServer) + std::string("/forum.htm");
        case 197:
            return WebBasis(w.HauptServer) + std::string("/cgi-bin/kvOnlineNeu/nameanmelden.exe");
        // Needs text on both sides: the leading blank follows the name of the person who has the
        // picture, and the closing blank precedes the date of the earlier sending. 200 then holds
        // the question whether to send it again.
        case 199:
            return std::string(
                " kennt dieses Bild bereits.\r\n\r\nDu hast das Bild bereits mit Erfolg gesendet am ");
        case 200:
            return std::string("Willst du das Bild erneut senden?");
        case 201:
            return std::string("kvOnline");
        case 202:
            return std::string("<Name auswählen>");
        case 203:
            return std::string("Das Passwort ist zu kurz.");
        case 204:
            return std::string("Das Passwort darf nur Buchstaben und Zahlen enthalten.");
        case 205:
            return std::string("Wählen Sie einen Namen aus.");
        case 207:
            return std::string("Fehler beim Abmelden. Versuchen Sie es in ein paar Minuten erneut.");
        case 208:
            return std::string("Fehler beim Abrufen der Daten. Versuchen Sie es in ein paar Minuten erneut.");
        // Returns the host exactly as it stands in w, without WebBasis and without a path, for
        // uses that need a host and not an address. Whether MeldungsText logs it depends on its
        // first characters alone; a plain host name that does not start with "http" goes into the
        // log.
        case 209:
            return w.HauptServer;
        case 210:
            return WebBasis(w.PartnerServer) + std::string("/cgi-bin/vmonline/iplisteposten.pl");
        case 213:
            return WebBasis(w.PartnerServer) + std::string("/turnier/REZ");
        // A file name without any folder, so its meaning depends on the folder the caller puts in
        // front.
        case 214:
            return std::string("VOVRanglisten.htm");
        case 219:
            return std::string(
                "Der Nicknameserver ist momentan nicht erreichbar.\r\n\r\nBitte versuchen Sie es später "
                "erneut oder mit einem Namen,\r\nmit welchem Sie bereits früher gespielt haben.");
        case 220:
            return std::string("Es befinden sich keine Spieler mehr an deinem Tisch.");
        case 221:
            return std::string(" unterstützt Skype nicht.");
        case 222:
            return WebBasis(w.PartnerServer) + std::string("/cgi-bin/batch/batch.exe");
        case 225:
            return WebBasis(w.PartnerServer) + std::string("/cgi-bin/kvOnline/vmanmelden.exe");
        case 226:
            return WebBasis(w.PartnerServer) + std::string("/cgi-bin/kvOnline/getinfos.exe");
        // 227 and 234 are fixed names and ignore w. A caller that wants the title to follow the
        // edition has to use 175 or the value Produktname itself.
        case 227:
            return std::string("Tavolina!! Online");
        case 228:
            return std::string(" kann das Jassprogramm nicht finden.\r\nInstallieren Sie die Software neu.");
        // 232 and 233 describe the two states of the own name, shown and hidden. They are a pair:
        // a caller has to choose between them by the current state, as the catalogue knows nothing
        // about it.
        case 232:
            return std::string("Dein Name wird momentan angezeigt.");
        case 233:
            return std::string("Dein Name wird momentan nicht angezeigt.");
        case 234:
            return std::string("Tavolina!!");
        case 235:
            return std::string(
                "Du befindest dich im gleichen Spiel.\r\nDiese Funktion ist deshalb deaktiviert.");
        // This is the view of the organiser whose own PC cannot be reached. 237 describes the same
        // trouble at another player's PC and needs that name in front, and 238 ends in a blank for
        // a list of several players.
        case 236:
            return std::string(
                       "Die Spielerinnen und Spieler an deinem Tisch können nicht mit deinem Jassprogramm "
                       "verbinden.\r\nÜberprüfe deine Router und Firewall Einstellungen.\r\n\r\n") +
                   w.Produktname + std::string(" verbindet für dieses Spiel via das Zavudorudenetz.");
        case 237:
            return std::string(
                       " hat ein Problem mit dem Modem, dem Router oder der Firewall. Niemand am Tisch kann "
                       "mit dem Jassprogramm verbinden.\r\n") +
                   w.Produktname +
                   std::string(
                       " versucht deshalb, die Daten über das Onlinenetzwerk zu leiten.\r\nEmpfehlung: Falls "
                       "sich das Problem so nicht lösen lässt, so spiele an einem anderen Tisch mit.");
        case 238:
            return std::string(
                       "An diesem Spieltisch haben nicht alle ihre Firewall korrekt eingestellt.\r\n") +
                   w.Produktname +
                   std::string(
                       " versucht deshalb die Daten über das Onlinenetzwerk zu leiten.\r\nNicht korrekt "
                       "eingestellte Firewall bei : ");
        case 240:
            return WebBasis(w.PartnerServer) + std::string("/cgi-bin/backupnamen/backupnamen.exe");
        case 241:
            return std::string(
                "Niemand am Tisch kann mit deinem Jassprogramm verbinden.\r\nUrsache fast sicher: "
                "Modemrouter- oder Firewallproblem auf deinem PC.\r\nÜberprüfe, ob deine Firewall das "
                "Programm duzo.exe sperrt.");
        // Both marks stand for the same person, the organiser. Every mark uses up a field of its
        // own, so the name has to be supplied twice: the fields X and X give "Spielorganisator X"
        // and "auf dem PC von X".
        case 242:
            return std::string(
                "Niemand am Tisch kann mit dem Spielorganisator ### verbinden.\r\nUrsache: fast sicher "
                "Modemrouter- oder Firewallproblem (verbietet duzo.exe) auf dem PC von ###.");
        case 243:
            return std::string(
                "Deine Firewall oder dein Modem blockieren das Jassprogramm duzo.exe\r\nSoll Duzo versuchen, "
                "die Daten über das Onlinenetzwerk zu leiten?");
        case 244:
            return std::string(
                       "In diesem Menu musst du in der Regel KEINE Einstellungen vornehmen.\r\nÄndere hier "
                       "nur etwas, wenn der Spielbetreiber von ") +
                   w.Produktname + std::string(" dies empfiehlt.");
        case 245:
            return std::string(
                "Sie müssen zuerst \"Anmelden\" drücken.\r\nDanach können Sie Änderungen vornehmen.");
        case 246:
            return std::string("Es wurden keine Bilder gefunden.");
        case 247:
            return std::string(
                "Du hast für verschiedene LAN IP Adressen verschiedene Ports ausgewählt.\r\nDu kannst diese "
                "Option in den Server Einstellungen ein/ausschalten.");
        case 248:
            return std::string("Dein ") + w.Produktname +
                   std::string(" hat ein Update heruntergeladen und möchte dieses installieren.");
        // 249, 250 and 251 are the questions before deleting table chats, pictures and private
        // messages. Lschen1Click, AlleBilderlschen1Click and Allelschen1Click delete only after a
        // yes, so mixing up two of these numbers would make the user agree to the loss of
        // something else.
        case 249:
            return std::string("Willst du alle Tischchats löschen?");
        case 250:
            return std::string("Willst du alle Bilder löschen?");
        case 251:
            return std::string("Willst du alle privaten Meldungen löschen?");
        case 252:
            return std::string("Soll das Update jetzt installiert werden?");
        // Announces that the update will be installed at the next start and asks nothing. 252 and
        // 341 ask whether to install now, so they need an answer where this one needs only a
        // notice.
        case 253:
            return std::string("Dein ") + w.Produktname +
                   std::string(
                       " hat soeben ein Update heruntergeladen.\r\nWenn du dein Jassprogramm neu startest, "
                       "wird das Update installiert.");
        case 255:
            return std::string("Keine Meldungen gefunden.");
        case 256:
            return std::string(
                "Sie haben im Menu \"Optionen->Programmeinstellungen\" gewählt, dass Versteckte angezeigt "
                "werden sollen.\r\nSie werden Ihren Namen deshalb weiterhin sehen, Ihr Name wird aber bei "
                "den anderen Spielerinnen\r\nund Spielern im Raum ausgeblendet.");
        case 257:
            return std::string("Willst du Meldungen von dieser Spielerin/diesem Spieler blockieren?");
        case 259:
            return std::string("Keine Verbindung zum Server. Versuchen Sie es später erneut.");
        case 260:
            return std::string("Nur wenn du im Warteraum bist, kannst du den Spielraum wechseln.");
        // Used by Jassrumeanzeigen1Click when the client is not online, the own number is not
        // valid or the own status is not Warten. One text covers all three cases, so it names both
        // conditions that the user can influence.
        case 262:
            return std::string(
                "Diese Funktion kannst du nur aufrufen wenn du online und \"im Status Warten\" bist.");
        case 263:
            return WebBasis(w.PartnerServer) + std::string("/cgi-bin/sperrenspeichern/sperren.exe");
        // Ends behind the colon with a blank, so the chosen name is the last thing the user reads
        // before agreeing. The warning that the name cannot be changed later is part of the same
        // text and must stay ahead of the registration.
        case 264:
            return std::string(
                "Du willst deinen Namen für den Club \"Revo1\" anmelden?\r\n\r\nWICHTIG: Der Name kann "
                "später nicht mehr geändert werden.\r\n\r\nSoll dieser Name jetzt angemeldet "
                "werden?\r\n\r\nGewählter Name für \"Revo1\" : ");
        case 265:
            return std::string("Es ist ein Fehler bei der \"Revo1\"-Anmeldung aufgetreten.");
        case 266:
            return WebBasis(w.PartnerServer) + std::string("/cgi-bin/revo1/revo1.exe");
        case 267:
            return std::string(
                "Du hast die Anmeldung erfolgreich abgeschlossen.\r\nWillkommen im Club \"Revo1\".");
        // Revo1Anmeldung1Click completes this text by hand with the stored name and a full stop:
        // "X" gives "Dein "Club Revo1" Name lautet X." A full stop or a mark added here would
        // therefore appear twice or stay unfilled.
        case 268:
            return std::string("Dein \"Club Revo1\" Name lautet ");
        case 269:
            return std::string("Willst du von dieser Spielerin/diesem Spieler wieder Meldungen lesen?");
        case 271:
            return WebBasis(w.PartnerServer) + std::string("/cgi-bin/kvOnline/infoemailsenden.exe");
        case 274:
            return std::string("Überprüfen Sie Ihre die Felder \"Name\" und \"Passwort\".");
        // The product name is the first word, so the sentence has no capitalised start of its own
        // and depends on the value in w. An empty name would leave a text beginning with a blank.
        case 277:
            return w.Produktname + std::string(
                                       " empfiehlt dir, einen anderen Tisch zu wählen,\r\nda kein Server an "
                                       "diesem Tisch sitzt.\r\nWillst du einen anderen Tisch wählen?");
        case 278:
            return std::string(
                       "Im Gegensatz zu Plauschspielen werden Turnierspiele überwacht.\r\n\r\nGeht ein Spiel "
                       "nicht zu Ende, so fragt dich ") +
                   w.Produktname +
                   std::string(
                       " wie das Spiel gewertet werden soll.\r\nMit der Beantwortung der Frage hilfst du, "
                       "die Spielqualität hoch zu halten.\r\nSpieler/innen mit Problemen kann so rascher und "
                       "besser geholfen werden.\r\n\r\nBesten Dank und Gut Duzo.");
        case 279:
            return std::string(
                "Gib bitte an, wie das Spiel bewertet werden soll und drücke anschliessend OK.");
        // The product name is also used as the first half of a compound: "X" followed by "-Welt"
        // gives "X-Welt". The hyphen belongs to the literal, as it does in the "-Raum" of 347 and
        // 355.
        case 280:
            return w.Produktname +
                   std::string(
                       " zeigt dir hier Spieler/innen an, welche du sperrst.\r\nÜberleg dir, ob du einige "
                       "der hier aufgeführten Tischsperren abbauen willst.\r\nDer Abbau von Sperren führt "
                       "meistens zu einer besseren ") +
                   w.Produktname +
                   std::string(
                       "-Welt ;-).\r\n\r\nSo baust du Konflikte ab: Clicke Spieler/innen an und nimm die "
                       "Sperren raus.");
        case 281:
            return w.Produktname + std::string(
                                       " hat die aktuellen Sperrdateien untersucht und\r\nfindet momentan "
                                       "keine Sperren, welche du abbauen könntest ;-).");
        case 282:
            return w.Produktname + std::string(" findet momentan keine aktuellen Sperrdaten.");
        case 283:
            return std::string(
                "Triff eine Auswahl und clicke dann OK.\r\nWenn du Abbrechen wählst, so wird dir das "
                "Turnierabbruch-Fenster später wieder angezeigt.");
        // The text begins with a blank for the name of the person asking. The tip ties the answers
        // to their meaning: JA for someone the user knows, NEIN for a stranger. The box has to
        // offer these two answers.
        case 284:
            return std::string(
                       " möchte eventuell mit dir Kontakt via Privatchat, Meldungen, Bildmeldungen "
                       "aufnehmen.\r\nBist du damit einverstanden?\r\nTipp von ") +
                   w.Produktname +
                   std::string(
                       ": Click JA, wenn du die Person kennst, click NEIN, wenn du die Person nicht kennst.");
        case 285:
            return std::string(
                "Sie haben diesen Namen bereits angemeldet und Ihre Zugangsdaten per eMail erhalten.");
        // Ends in a blank so that the e-mail address can follow. 291 ends in the same way, which
        // lets the user notice a mistyped address at once.
        case 286:
            return std::string(
                "Besten Dank für deine Anmeldung.\r\nDeine Zugangsdaten werden an folgende eMail-Adresse "
                "gesendet: ");
        case 287:
            return std::string(
                       "Soll der Konfliktschutz erneuert werden?\r\nWenn du JA clickst, so untersucht ") +
                   w.Produktname +
                   std::string(
                       " alle Nicks erneut auf Konflikte\r\nund sperrt Nicks mit sehr vielen Konflikten.");
        // 288 and 289 name the same path on PartnerServer and HauptServer. A change of the path
        // has to be made in both.
        case 288:
            return WebBasis(w.PartnerServer) + std::string("/promo/list.txt");
        case 289:
            return WebBasis(w.HauptServer) + std::string("/promo/list.txt");
        case 290:
            return std::string(
                "Eine Spielerin/Ein Spieler an diesem Tisch will momentan nicht mit dir jassen.");
        case 291:
            return std::string(
                "Sie haben das Passwort per eMail erhalten.\r\nGeben Sie das Passwort ins nebenstehende Feld "
                "ein.\r\nDie eMail wurde gesendet an: ");
        // Offers to switch the protection on, so a yes changes the setting. 287 assumes that the
        // protection exists and asks whether to renew it. The two questions need different actions
        // behind a yes.
        case 292:
            return std::string(
                "Der Konfliktschutz ist momentan nicht aktiviert.\r\nWillst du den Schutz aktivieren?");
        case 294:
            return std::string("Die Verbindung zum ") + w.Produktname +
                   std::string(
                       " Server war erfolgreich. Falls du in keinem Jassraum Leute siehst, so sperrt deine "
                       "Firewall die Verbindung oder es ist momentan sonst niemand online.");
        case 295:
            return std::string("Automatischer Schutz vor privaten und öffentlichen Meldungen\r\n\r\nDein ") +
                   w.Produktname +
                   std::string(
                       " kann dich vor \"Spielerinnen und Spielern mit vielen Konflikten\" "
                       "schützen.\r\nWillst du diesen Schutz aktivieren?");
        // The constructor of the LAN adapter window shows this when the list holds exactly one
        // address. With an empty list the window opens without it, and 145 appears only on OK.
        case 296:
            return std::string(
                "Dein Windows findet nur einen LAN Adapter.\r\nDu musst hier also sicher keine Einstellungen "
                "vornehmen.");
        case 298:
            return std::string("Überprüfen Sie Name und Passwort.");
        case 299:
            return std::string("Problem beim Starten\r\nSoll ") + w.Produktname +
                   std::string(" das Spiel über das Onlinenetzwerk starten?");
        // The name occurs in the warning and again in the question, so two equal fields are
        // needed. With only the first one replaced, the question would no longer say which name is
        // to be given up.
        case 300:
            return std::string(
                "Wenn Sie den Namen ### abmelden, so können Sie damit nicht mehr online "
                "spielen.\r\n\r\nWollen Sie den Namen ### wirklich abmelden?");
        case 301:
            return std::string(
                "Dein Jassprogramm wollte soeben automatisch ein Update installieren.\r\nDies hat nicht "
                "funktioniert.\r\nWillst du dir Infos zu diesem Thema anzeigen lassen und das Problem jetzt "
                "lösen?");
        // 382 returns exactly the same address. Both numbers have to be changed together if the
        // help page moves.
        case 302:
            return WebBasis(w.HauptServer) + std::string("/help/DuzoUpdaten/jassupdate.html");
        // The product name stands directly before a line break in the last part, so the value
        // should not end in a blank or a full stop.
        case 303:
            return std::string(
                       "Es gab ein Problem beim Updaten deiner Jassprogramme.\r\nDie Versionen deiner "
                       "Jassprogramme stimmen nicht überein.\r\n\r\nDu solltest dein ") +
                   w.Produktname +
                   std::string(" jetzt updaten.\r\n\r\nDieses Problem tritt immer dann auf, wenn dein ") +
                   w.Produktname +
                   std::string("\r\ndurch Virenscanner oder fehlende Installationsrechte blockiert wird.");
        case 304:
            return std::string(
                "Duzo kann dich vor Spielerinnen und Spielern mit vielen Abbrüchen warnen.\r\nSoll Duzo dir "
                "solche Infos anzeigen?");
        // Five marks, in this order: a name, that player's value out of 100, programs started,
        // programs that ran to the end, and the percentage. The fields X, 90, 200, 150 and 75 fit
        // together because 150 of 200 is 75 percent. The text does not calculate anything, so the
        // caller has to supply a percentage that agrees with the two counts. The number 30 for the
        // days is fixed.
        case 305:
            return std::string(
                "Du siehst in jeder Zeile einen Namen X und eine Zahl.\r\nDie Zahl zeigt an, wie viele "
                "Spiele von 100 fertig gespielt würden,\r\nwenn alle am Tisch mit der gleichen "
                "Zuverlässigkeit wie X fertig\r\nspielen würden/könnten. Zur Bewertung wurden die Daten "
                "der\r\nvergangenen 30 Tage verwendet.\r\n\r\nBeispiel: Wenn alle am Tisch gleich "
                "zuverlässig fertig spielen würden/könnten\r\nwie ###, so würden von 100 Spielen ### Spiele "
                "zu Ende gespielt.\r\n\r\nDer bestmögliche Wert ist also 100, der schlechteste 0.\r\nFalls "
                "du Spielerinnen und Spieler mit schlechten Werten kennst,\r\nso versuch ihnen bei der "
                "Behebung des Problems (Modem/PC/Internet?)\r\nzu helfen.\r\n\r\nIn den vergangenen 30 Tagen "
                "wurde ### Mal ein Jassprogramm für ein Spiel\r\ngestartet, ### der Jassprogramme liefen bis "
                "zum Spielende durch, d.h. :\r\nIn den vergangenen 30 Tagen wurden ###% aller Spiele zu Ende "
                "gespielt.");
        case 306:
            return std::string(
                "Momentan spielen alle Spielerinnen und Spieler mit einer Zuverlässigkeit von >=90% zu "
                "Ende.");
        // Twelve marks: the name at positions 1, 2, 3, 6, 8, 11 and 12, and numbers at 4, 5, 7, 9
        // and 10. The order is name, name, name, games left, games played, name, games left by
        // each other player, name, games finished, games played, name, name. One field too few or
        // in the wrong place shifts all that follow, so a change to the sentence must be matched
        // by the caller's list.
        case 307:
            return std::string(
                "Falls du ### kennst, dann hilf ### - Danke!\r\n\r\n### hat ### von ### Spielen vor dem "
                "Spielende verlassen.\r\n\r\nHätten die anderen drei Spielerinnen am Tisch von ### auch "
                "je\r\n### Spiele verlassen, so hätte ### ### der ### Spiele zu Ende spielen "
                "können.\r\n\r\nWahrscheinlich gibt es bei ### ein PC/Modem/Internet Problem.\r\n\r\nFalls "
                "du ### kennst und beim Beheben des Problems helfen kannst, dann ist das gut.");
        // Four marks: name, games started, games finished and the percentage. X, 40, 30 and 75
        // give "X : ... 40 Spiele gestartet, 30 (75%) davon beendet". Entry 309 takes the same
        // three numbers without the name, so its list is one field shorter.
        case 308:
            return std::string(
                "### : In den vergangenen 30 Tagen wurden ### Spiele gestartet, ### (###%) davon beendet");
        case 309:
            return std::string(
                "Du hast bei ### Spielen mitgemacht und davon ### Spiele (###%) beenden können.");
        case 310:
            return std::string(
                "Hier gibt es Infos darüber, wer in den vergangenen 30 Tagen wie oft Spiele\r\nvor dem "
                "Spielende verlassen musste.\r\n\r\nSpielerinnen und Spieler mit tiefen Werten haben ein "
                "Problem mit der\r\nLeitung ins Internet, dem PC, dem Modem, ... \r\n\r\nWenn du "
                "Spielerinnen oder Spieler mit tiefen Werten kennst und helfen kannst,\r\ndann ist dies "
                "sicher eine gute Sache. Besten Dank.");
        case 311:
            return WebBasis(w.HauptServer) + std::string("/turnier/VOV_Champions.txt");
        case 312:
            return WebBasis(w.HauptServer) + std::string("/turnier/rang.htm");
        // A relative path with a Windows backslash, not an address. The caller has to put the
        // folder in front, and on another platform the backslash does not separate folders.
        case 313:
            return std::string("top\\vov_ranglisten.htm");
        // One mark is meant for a whole list of PCs. A field may contain line breaks, since
        // PlatzhalterFuellen inserts it unchanged; the product name around it is already in place.
        case 314:
            return std::string("Auf den folgenden PCs ist eine nicht empfohlene Version von ") +
                   w.Produktname + std::string(" installiert:\r\n###\r\n\r\n") + w.Produktname +
                   std::string(
                       " empfiehlt dir deshalb, nicht an diesem Tisch zu jassen.\r\n\r\nWillst du den Tisch "
                       "verlassen?");
        case 315:
            return std::string(
                "Nicht alle Jassprogramme an diesem Tisch können miteinander \"reden\" ;-).\r\nWollen wir "
                "noch einen Versuch wagen?\r\n(Wenn dir diese Meldung häufig angezeigt wird, dann hast du "
                "ein Firewallproblem.)\r\n\r\nNeuer Versuch?");
        // Two marks: the general average first, then the value for this table. The sentence says
        // that fewer games finish at this table, so it is true only if the second number is
        // smaller, as with 95 and 80. The caller must compare them before choosing this text.
        case 316:
            return std::string(
                       "Diese Meldung wird dir angezeigt, weil du vor möglichen Spielabbrüchen\r\ngewarnt "
                       "werden willst.\r\n\r\nIm Schnitt gehen bei ") +
                   w.Produktname +
                   std::string(
                       " ### von 100 Spielen zu Ende;\r\nan diesem Tisch gehen weniger - ca. ### von 100 "
                       "Spielen - zu Ende.\r\n\r\nFalls du die Spielerinnen und Spieler an diesem Tisch "
                       "nicht kennst, dann\r\nempfiehlt dir ") +
                   w.Produktname +
                   std::string(", an einem anderen Tisch zu spielen.\r\n\r\nWillst du den Tisch verlassen?");
        case 317:
            return w.Produktname +
                   std::string(
                       " zeigt dir bei jedem Spieltisch an, wie gut an diesem Tisch\r\nfertig gespielt wird. "
                       "Es werden Werte zwischen 100 (immer fertig) \r\nbis 0 (nie fertig) "
                       "angezeigt.\r\n\r\nFindest du diese Anzeige gut?");
        case 318:
            return std::string("Besten Dank.\r\n\r\n") + w.Produktname +
                   std::string(" wird die Information nicht mehr anzeigen.");
        case 319:
            return WebBasis(w.HauptServer) + std::string("/wasistneu.htm");
        // The first mark is the number of people at the table, the second one, in brackets, has
        // room for further details. The word "nur" makes the text fit only a table that is not
        // full.
        case 320:
            return std::string("Momentan sitzen nur ### Spielerinnen/Spieler an deinem Tisch (###).");
        // The first field is the player whose PC has the trouble, the second is that PC's error
        // text. The question at the end follows the advice to restart, so an answer refers to that
        // advice.
        case 323:
            return std::string(
                "Es gibt ein Problem auf dem PC von ###.\r\nDas Spiel kann deshalb nicht gestartet "
                "werden.\r\nFehlermeldung: ###\r\nFalls das Spielen normalerweise funktioniert, so hilft "
                "eventuell ein PC-Neustart.\r\nBist du damit einverstanden?");
        case 324:
            return std::string(
                       "Die Leitungen auf deinem PC sind momentan blockiert:\r\nDein PC ist ausgelastet "
                       "oder\r\neine Firewall blockiert die Verbindung zwischen deinem Zavudorude und deinem "
                       "Jassprogramm.\r\nGib kvOnline.exe und duzo.exe in deiner Firewall "
                       "frei.\r\n\r\nBeende danach ") +
                   w.Produktname + std::string(" und starte das Programm neu.");
        // Both names are needed, one field for each. Their order does not change the meaning,
        // unlike in most entries with several marks.
        case 325:
            return std::string(
                "ADMIN-Sperre\r\n### und ### können momentan nicht am gleichen Tisch spielen.");
        case 326:
            return std::string("### will momentan keine Daten austauschen.");
        // Three marks: the share of games that would finish if everyone were like this user, the
        // present share for all, and the number of games in 100 in which a player has a problem.
        // The percent sign follows the first two marks in the text, so the fields must be plain
        // numbers.
        case 328:
            return std::string(
                       "In den vergangenen 30 Tagen musstest du überdurchschnittlich viele Spiele vor "
                       "Spielende verlassen.\r\n\r\nWenn alle SpielerInnen eine Leitung wie deine hätten, so "
                       "würden ca. ###% aller Spiele zu Ende gehen.\r\n\r\nMomentan gehen bei ") +
                   w.Produktname +
                   std::string(
                       " ###% aller Spiele zu Ende.\r\n\r\nIm Schnitt hat eine Spieler/ein Spieler in ### "
                       "von 100 Spielen ein Problem, welches zum Abbruch führt.");
        case 329:
            return std::string("Willst du ### sperren?");
        case 335:
            return std::string(
                "Das Datum deiner PC Uhr scheint nicht korrekt eingestellt zu sein.\r\nTipp: Korrigiere das "
                "Datum deiner PC Uhr.");
        case 336:
            return std::string("Es ist nur wenig Speicher frei auf folgenden PCs: ###.\r\n") + w.Produktname +
                   std::string(
                       " empfiehlt dir, an einem anderen Tisch zu jassen.\r\n\r\nWillst du den Tisch "
                       "verlassen?");
        // Five marks: name, number of conflicts, number of players who block this person, then the
        // name twice more. X, 40, 25, X and X produce a complete text. The three names are
        // separate fields, so giving the name once would push the numbers into the wrong places.
        case 337:
            return std::string("Du hast den ") + w.Produktname +
                   std::string(
                       "\"Konfliktschutz\" aktiviert.\r\n\r\n### hat ### Konflikte im Jassraum und wird von "
                       "### Spielerinnen und Spielern gesperrt.\r\nDein ") +
                   w.Produktname +
                   std::string(" hat deshalb ### automatisch gesperrt.\r\n\r\nWillst du ### sperren?");
        case 338:
            return std::string(
                "Wenn du dich im Zavudoruderaum anmeldest, so wird dir automatisch\r\ndas Fenster "
                "\"Verbindungsqualität\" angezeigt.");
        // The question is whether to keep the list, so a yes leaves everything as it is. In 340
        // the question is whether to delete a list, and there a yes removes it. Code that handles
        // both must not treat the answers alike.
        case 339:
            return std::string(
                "Dein Jassprogramm hat eine Liste der \"Abbruch-SpielerInnen\" erstellt, mit welchen\r\ndu "
                "trotzdem jassen willst. Duzo warnt dich vor Leuten, welche\r\nauf dieser Liste stehen "
                "nie.\r\n\r\nWillst du diese Liste behalten ?");
        case 340:
            return std::string(
                "Dein Jassprogramm hat eine Liste der SpielerInnen erstellt, von welchen du\r\nChatmeldungen "
                "trotz Konfliktschutz lesen willst.\r\n\r\nSoll diese Liste gelöscht werden?");
        case 341:
            return std::string("Dein ") + w.Produktname +
                   std::string(
                       " hat ein Update heruntergeladen.\r\n\r\nWillst du das Update jetzt installieren?");
        // The mark is directly followed by a percent sign, and the number describes the others,
        // not the user: 80 means that 80 percent of the players currently have a better quality.
        case 342:
            return std::string(
                "###% der Spielerinnen/Spieler haben momentan eine besser Leitungs-/Fertigspielqualität als "
                "du.");
        case 344:
            return std::string("### hat ### Konflikte im ") + w.Produktname +
                   std::string(" Raum und belegt damit Rang ###.");
        case 345:
            return std::string(
                "Du sperrst nur Spielerinnen und Spieler mit mehr als ### Konflikten im Jassraum.\r\nWillst "
                "du dir die Liste anzeigen lassen?");
        // Six marks: conflicts, rank, players blocked by the user, players who block the user, and
        // the conflict limit for each of the two directions. With 12, 5, 8, 10, 30 and 30 the user
        // has 12 conflicts and holds rank 5. The limit appears twice in the text, so it needs two
        // fields even if both are equal.
        case 346:
            return w.Produktname +
                   std::string(
                       " überprüft täglich alle Konflikte und erstellt eine \"Rangliste\".\r\n\r\nMomentan "
                       "hast du mit ### Spieler/innen Tischkonflikte und belegst damit im \r\n") +
                   w.Produktname +
                   std::string(
                       "-Raum Rang ###.\r\n\r\nDu sperrst ### Spieler/innen und wirst von ### Spielern/innen "
                       "gesperrt.\r\n\r\nBei den von dir verhängten Sperren zählen nur jene gegen "
                       "Spieler/innen mit weniger\r\nals ### Konflikten, also nur jene, welche du ja "
                       "vielleicht auch wieder abbauen könntest ;-).\r\n\r\nBei Sperren, welche gegen dich "
                       "verhängt werden zählen nur jene von Spieler/innen, welche\r\nweniger als ### "
                       "Konflikte haben; sperrt also jemand rundum alle oder zumindest viele, so "
                       "zählen\r\ndiese Sperren nix.");
        case 347:
            return std::string("### hat keine Konflikte im ") + w.Produktname + std::string("-Raum.");
        // The second mark stands on its own line and takes all other names of the player in one
        // field. If the names were passed as separate fields, only the first would be shown.
        case 348:
            return std::string(
                "### spielt auch mit den folgenden Namen:\r\n###\r\nDeine Einstellungen gelten automatisch "
                "für alle Namen.");
        // Three marks: the current number of blocks, the rank, and the player to be blocked. The
        // limit of 20 is written into the sentence and not filled in, so it must be changed here
        // if the limit itself changes.
        case 349:
            return std::string("Dein ") + w.Produktname +
                   std::string(
                       " Sperrspeicher ist voll.\r\n\r\nDu sperrst momentan ### Spielerinnen und Spieler und "
                       "liegst damit auf Rang ### im Jassraum.\r\n") +
                   w.Produktname +
                   std::string(
                       " erlaubt höchstens 20 Sperren gegen Spielerinnen und Spieler, welche "
                       "weniger\r\nKonflikte als du haben.\r\nDu kannst beliebig viele SpielerInnen sperren, "
                       "welche mehr Konflikte als du haben.\r\n\r\nFalls du ### unbedingt sperren willst, "
                       "dann baue zuerst Konflikte gegenüber\r\nanderen Spielerinnen und Spielern ab und "
                       "versuche es in 24h erneut.");
        case 350:
            return std::string(
                       "Ein nicht funktionierendes Antivirenprogramm oder fehlende "
                       "Windows-Installationsrechte\r\nverhinderten ein vollständiges ") +
                   w.Produktname + std::string("-Upate.\r\n\r\nDu musst ") + w.Produktname +
                   std::string(" neu installieren.\r\n\r\n") + w.Produktname +
                   std::string(" hilft dir dabei. Bist du bereit?");
        case 352:
            return w.Produktname +
                   std::string(
                       " verfügt leider momentan über keine aktuellen Daten.\r\nVersuche es in 24h erneut.");
        // Ends in an empty line, so another paragraph can follow, and so does 354. The three marks
        // are name, games and games left early, in that order.
        case 353:
            return std::string(
                "### hat in den vergangenen 30 Tagen bei ### Spielen mitgemacht\r\nund dabei das Spiel ### "
                "Mal vor Spielende verlassen.\r\n\r\n");
        // Two pairs of name and percentage, not two names followed by two numbers. The fields X,
        // 92, Y and 85 give the lines "X : 92%" and "Y : 85%".
        case 354:
            return std::string(
                "Vergleich Leitungs-/Fertigspielqualität:\r\n### : ###%\r\n### : ###%\r\n\r\n");
        // The two marks stand on either side of a full stop and mean the same person: X and X give
        // "Du sperrst X. X hat auch maximal einen Konflikt". The text claims one single conflict
        // on both sides, so the caller has to make sure of that first.
        case 355:
            return std::string("Du hast momentan einen einzigen Konflikt im ") + w.Produktname +
                   std::string(
                       "-Raum:\r\nDu sperrst ###. ### hat auch maximal einen Konflikt im Jassraum.\r\n\r\n") +
                   w.Produktname +
                   std::string(
                       " empfiehlt dir deshalb den Abbau dieser Sperre.\r\n\r\nBist du damit einverstanden?");
        case 356:
            return w.Produktname + std::string(" dankt dir fürs Abbauen des Konflikts.\r\nGuät Tavolina!!");
        // anmelden1Click passes this number to Melde when the stored conflict flag is "1", and
        // returns before the registration goes on. The text therefore gives the reason for the
        // refusal and a way out of it.
        case 357:
            return std::string("Du hast momentan zuviele Konflikte im ") + w.Produktname +
                   std::string(
                       " Jassraum und kannst deshalb keine weiteren\r\nNamen anmelden.\r\n\r\nTipps:\r\n- "
                       "Falls du viele Leute sperrst, dann bau Konflikte ab via das Menu \"Optionen => "
                       "Sperren\".");
        case 359:
            return std::string("Momentan liegen leider keine aktuellen Daten vor.");
        case 361:
            return std::string(
                "Du hast keinen Namen ausgewählt.\r\nWähle einen Namen aus und drücke danach erneut OK.");
        case 362:
            return std::string("Gib das Passwort für den Namen ### ein und drücke danach OK.");
        case 363:
            return std::string("eMail Adresse nicht OK.\r\nÜberprüfen Sie Ihre eMail-Adresse");
        // This entry breaks its lines with \n, whereas the earlier ones use \r\n. Later entries
        // use either form, 368 again \r\n, so code that splits or measures a text has to accept
        // both.
        case 365:
            return std::string("Beende ") + w.Produktname +
                   std::string(" und starte das Programm erneut.\n") + w.Produktname +
                   std::string(" wird einen Verbindungsaufbau via Windows Messages herstellen.");
        case 366:
            return std::string("Ein Sicherheitsprogramm auf deinem PC blockiert ") + w.Produktname +
                   std::string(
                       " und kvOnline.\nGib duzo.exe und kvOnline.exe frei und versuche es dann erneut.");
        // The first mark stands between quotation marks and names the block, the second names the
        // person. They are two fields, even if both hold the same name.
        case 367:
            return std::string("Willst du die Sperre \"###\" aufheben und wieder mit ### jassen?");
        case 368:
            return std::string(
                "Ein Sicherheitsprogramm auf deinem PC verhindert den Zugriff auf die Duzo-Dateien im "
                "Ordner\r\n\r\n###.\r\n");
        // The steps are meant to be followed in the order given, and the line breaks separate
        // them. The paths through the Windows menu are literal text; only the product name at the
        // beginning comes from w.
        case 369:
            return std::string("Fehler beim Erzeugen von ") + w.Produktname +
                   std::string(
                       ".\nDein Zavudorude möchte das Programm duzo.exe erzeugen.\nDies hat - wahrscheinlich "
                       "wegen fehlenden Rechten - nicht funktioniert.\n\nFühre Duzo als Admin aus und "
                       "versuche es erneut:\n\nSuche in Windows \"Start > Programme > Tavolina!! > "
                       "Zavudorude\" und clicke mit der\nrechten Maustaste auf \"Zavudorude\".\n\nWähle aus "
                       "dem Popup Menu \"Als Administrator starten\" aus.\n\nFalls du mit einem "
                       "eingeschränkten Windows-Benutzerkonto eingeloggt bist,\nso wechsle das Benutzerkonto "
                       "und logge dich als \"Administrator\" ein.\n\nSchalte während der Installation "
                       "Virenscanner aus.");
        case 370:
            return WebBasis(w.HauptServer) + std::string("/links_kvonline.html");
        case 371:
            return std::string(
                "Du hast in deinen Servereinstellungen gewählt, dass dein Duzo mit C online gehen soll\nDer "
                "kvOnline Port wird deshalb nicht geprüft.\nWillst du diese Einstellung ändern?");
        // A yes keeps the message coming, a no silences it. 408 is worded in the same direction
        // with "weiterhin", while 318 is the notice that something will no longer be shown.
        case 375:
            return std::string("Soll die Meldung bei Verbindungsproblemen erneut angezeigt werden?");
        case 376:
            return WebBasis(w.HauptServer) + std::string("/info");
        // 377 and 378 describe the same fault with VServer off and on. The first offers to switch
        // it on and needs an answer; the second only reassures, so the current setting has to be
        // read before choosing.
        case 377:
            return std::string(
                "Dein Jassprogramm kann keine Daten empfangen; dein kvOnline kann aber diese\nAufgabe dank "
                "VServer übernehmen. Soll VServer eingeschaltet werden?");
        case 378:
            return std::string(
                "Dein Jassprogramm kann keine Daten empfangen - du hast aber VServer aktiviert.\nDank "
                "VServer musst du dich nicht um dieses Problem kümmern ;-).");
        // The fields are a name and a number without a percent sign, since the text adds it: X and
        // 87 give "Leitungsqualität von X : 87%". 380 takes the same two fields in the same order.
        case 379:
            return std::string("Leitungsqualität von ### : ###%");
        case 380:
            return std::string(
                "Wenn alle Spielerinnen und Spieler gleich gut fertig spielen könnten wie ###, dann würden "
                "###% aller Spiele Ende gehen.");
        case 381:
            return std::string(
                "Kein Zugriff auf die Windows Registry (HKEY_CURRENT_USER\\Software\\DuzoSoft\\)\nUrsache: "
                "Scanner oder Windows-Rechte blockieren den Zugriff.\nSoll dein Jassprogramm es später "
                "erneut versuchen?");
        case 382:
            return WebBasis(w.HauptServer) + std::string("/help/DuzoUpdaten/jassupdate.html");
        // Three marks: sender, file name and the sender's remark on the file. The name and the
        // remark come from another player and are shown as they are, so the answer should lead to
        // a download only after a yes.
        case 383:
            return std::string(
                "### möchte dir die folgende Datei senden:\n\n###\n\nInfo zur Datei:\n###\n\nWillst du die "
                "Datei herunterladen?");
        case 384:
            return std::string("Ich wünsche keine Dateien.");
        case 385:
            return std::string("Unsichere Dateitypen werden nicht übertragen.");
        case 386:
            return std::string("Ich wünsche keine unsicheren Dateitypen.");
        // The sender comes first and the file second; in 395 the file comes first and the receiver
        // second. The fields cannot be taken over from one message to the other without changing
        // their order.
        case 388:
            return std::string("### hat dir die Datei ### gesendet.\n\nSoll die Datei geöffnet werden?");
        case 389:
            return std::string(
                "Unabhängig von der Einstellung, ob du Dateien zulässt oder nicht,\nkannst du einzelnen "
                "Personen das Senden von Dateien erlauben/verbieten.\nWillst du diese Einstellungen "
                "löschen?");
        case 390:
            return std::string("Der Dateiaustausch ist eingeschaltet.");
        case 391:
            return std::string("Der Dateiaustausch ist ausgeschaltet.");
        case 392:
            return std::string("### will momentan keine Dateien austauschen.");
        case 393:
            return std::string(
                "Du hast den Dateiaustausch ausgeschaltet\nund kannst deshalb keine Dateien senden.");
        // The sentence explains what happens when the tick is removed, but the question is whether
        // to restore the protection. A yes therefore undoes the user's click, and a no confirms
        // it.
        case 394:
            return std::string(
                       "Wenn du diesen Haken entfernst, dann können dir SpielerInnen auch Dateien "
                       "senden,\nwelche als unsicher gelten (zum Beispiel .exe Dateien).\n\nSicherheit: "
                       "Dateien von unsicherem Typ werden nie von ") +
                   w.Produktname +
                   std::string(
                       " selbst geöffnet.\nWenn du den Haken also rausnimmst, dann wird die Datei auf deinem "
                       "Computer gespeichert,\ndas Öffnen der Datei wird aber dir überlassen.\n\nEmpfehlung: "
                       "Haken drin lassen.\nWillst du den Schutz wieder aktivieren?");
        case 395:
            return std::string("Soll die Datei ### an ### gesendet werden?");
        case 396:
            return std::string("Soll ") + w.Produktname +
                   std::string(" nächstes Mal automatisch auf VServer umschalten?");
        case 397:
            return std::string("Der Debugmodus dient zum Auffinden von Fehlern.\nDein ") + w.Produktname +
                   std::string(
                       " zeichnet dabei genauer auf, was es tut.\nDa die Aufzeichnung von Daten Zeit und "
                       "Speicher benötigt,\nsolltest du den Debugmodus nur dann einschalten, wenn du dazu "
                       "aufgefordert wirst.");
        case 398:
            return std::string(
                "Dein kvOnline arbeitet momentan im Debugmodus.\nSoll der Debugmodus ausgeschaltet werden?");
        case 399:
            return std::string(
                "Es sitzen nicht vier Menschen an deinem Tisch.\nSoll das Spiel trotzdem gestartet werden?");
        case 400:
            return std::string(
                "Du kannst nun dein Infotextfeld anpassen.\nDeine Eingabe wird gespeichert, wenn du danach "
                "\"OK\" clickst.");
        // MyDrive1Click writes this text into "liesmich.txt" in the exchange folder before opening
        // it. It passes through Utf8ZuAnsi, so characters outside the ANSI character set should
        // not be added here.
        case 401:
            return std::string("In diesem Ordner kannst du anderen Usern Dateien z.V. stellen.");
        case 402:
            return std::string("Ungültiger Spielname");
        // The first mark is the table, the second the player who is about to start the game. The
        // three dots between them belong to the text and are not a mark.
        case 403:
            return std::string(
                "Wir sind vier am Tisch ### - ... ### drückt gleich <<Start>> und das Spiel beginnt...");
        case 404:
            return std::string(
                "Deine Texte wurden bei den anderen SpielerInnen soeben gelöscht; die Texte bleiben in "
                "deinem Chatfenster weiterhin angezeigt.");
        case 405:
            return std::string(
                "Willst du ### auffordern, eine Verbindung über Remoteunterstützung mit deinem Computer "
                "herzustellen?");
        // Both marks mean the person who asks for help, so the name is needed twice. 405 and 407
        // need it only once.
        case 406:
            return std::string(
                "### fordert von dir Hilfe an. Soll dein Programm eine Verbindung zu ### aufbauen?");
        case 407:
            return std::string("Willst du die Verbindung zu ### schliessen?");
        case 408:
            return std::string("Soll ") + w.Produktname +
                   std::string(" beim Start weiterhin testen, ob es Zugriff auf den Datenordner hat?");
        case 409:
            return std::string(
                "Du hast mehrere Namen angemeldet. Die Funktion \"Automatisch im Raum anmelden\" kann "
                "deshalb\nnicht genutzt werden.");
        case 410:
            return std::string("Dein ") + w.Produktname +
                   std::string(
                       " hat ein Problem entdeckt.\nEs liegt ein Update bereit. Willst du das Update jetzt "
                       "herunterladen?");
        case 412:
            return std::string("Soll dir ") + w.Produktname + std::string(" deine Daten per eMail senden?");
        case 413:
            return w.Produktname + std::string(" weiterempfehlen");
        case 414:
            return std::string("Dieses Menu kannst du nur wählen, wenn du im Warteraum oder offline bist.");
        case 415:
            return std::string(
                "Du hast momentan die Option \"Ton AUS\" gewählt.\nDie von dir gewählten Dateien werden "
                "deshalb nicht abgespielt.");
        case 416:
            return std::string("Die Datei\n\n###\n\nexistiert nicht.");
        case 417:
            return std::string("Soll der Eintrag ### gelöscht werden?");
        case 418:
            return std::string("Soll ") + w.Produktname + std::string(" auf dem Desktop Icons erstellen?");
        case 419:
            return std::string("Mit deinem ") + w.Produktname +
                   std::string(
                       " spielen mehrere Personen?\n\nJeder User möchte seine eigenen Programmeinstellungen "
                       "vornehmen können?\nDann bist du hier richtig.\n\nFortsetzen?");
        // The brackets contain an explanation with its own line breaks, so the text is laid out
        // for a wide box. The final sentence refers to OK, which the window showing it must offer.
        case 420:
            return std::string("Füge hier User ein, welche zusätzlich neben dem Hauptuser\nmit ") +
                   w.Produktname +
                   std::string(
                       " spielen wollen.\n\n( Tipp: Du musst hier nur einen User X hinzufügen, wenn dieser "
                       "mit anderen\nProgrammeinstellungen als der Hauptuser jassen will.\nWenn zum Beispiel "
                       "der Hauptuser gern mit französischen Karten spielt\nund X mit deutschen, oder wenn "
                       "der Hauptuser und X sich bei irgend einer\nanderen Einstellungsmöglichkeit (online "
                       "wie offline) uneinig sind, dann\nfüge X hinzu...)\n\nSchliesse deine Eingaben mit OK "
                       "ab.");
        case 421:
            return std::string("Dieser Name ist nicht erlaubt.\nWähle einen Namen ohne Sonderzeichen.");
        case 422:
            return std::string("Soll der Name ### hinzugefügt werden?");
        case 423:
            return std::string(
                "Es wurden Links auf dem Desktop erstellt.\nFalls du einige dieser Links nicht nutzen "
                "willst, dann kannst du sie löschen:\nMit rechter Maustaste auf den Link clicken, "
                "\"Löschen\" wählen.");
        case 424:
            return std::string("Gib deinem Spiel einen Namen und drücke danach \"OK\".");
        // The number of files comes first, the receiver second: 3 and X give "Willst du die 3
        // Dateien an X senden?" The plural is fixed, so the wording suits two files or more.
        case 425:
            return std::string("Willst du die ### Dateien an ### senden?");
        case 427:
            return std::string("Ändere die Portnummer ### und versuche es erneut.");
        // The second field is a point in time and the text labels it as UTC, so a local time would
        // have to be converted before it is filled in. The product name is already inserted when
        // the marks are replaced.
        case 428:
            return std::string("Hallo ###,\nDu hast am ### (UTC) ein Problem mit ") + w.Produktname +
                   std::string(
                       " gemeldet.\n\nEs liegt ein Update bereit.\nWillst du das Update jetzt installieren?");
        case 429:
            return std::string(
                "Du hast den Konfliktschutz eingeschaltet.\n### wird von vielen SpielerInnen "
                "gesperrt.\nSollen deine Änderungen trotzdem übernommen werden?");
        // The same name fills both marks, at the start and near the end. Between them two values
        // from w are used: the product name for the program that gave the warning, and the domain
        // for the one who declines support.
        case 430:
            return std::string("Du hast ### entsperrt, obschon dich ") + w.Produktname +
                   std::string(" davor gewarnt hat.\n") + w.DienstDomain +
                   std::string(" lehnt jeden Support in Zusammenhang mit ### ab.");
        // Numbers without an entry, such as 13, 99 or 411, and also zero or negative ones, leave
        // the switch here and reach the fallback below.
        default:
            break;
    }
    // The fallback is a readable text and not an empty one, so gefunden is the only dependable
    // sign that the number is missing.
    gefunden = false;
    return Unbekannt(nummer);
}

// Replaces each ### in vorlage, from left to right, with the next field that NaechstesFeld
// delivers from args. With the fields X and 87, "von ### : ###%" becomes "von X : 87%". Both
// parameters are copies, so the caller's strings stay unchanged. A template without a mark comes
// back as it was, and surplus fields are ignored.
std::string PlatzhalterFuellen(std::string args, std::string vorlage) {
    // The search begins at the front again after every replacement. A ### inside an inserted field
    // would therefore be taken for another mark and use up the next field.
    for (auto p = vorlage.find("###"); p != std::string::npos; p = vorlage.find("###"))
        vorlage.replace(p, 3, NaechstesFeld(args));
    // Returned only when no mark is left in the text.
    return vorlage;
}

// Keeps the recently used numbers in one string, each followed by &, with the newest at the end:
// after 143 and then 144 it ends in "143&144&". A number found again behind an & moves to the end
// instead of being added a second time.
void TMeldungen::MeldungsNummerMerken(int nummer) {
    const std::string eintrag = std::to_string(nummer) + "&";
    // The & in front makes the comparison match a whole number, so 43 is not found inside "143&".
    // The deletion starts one character later, because that & still closes the entry before it.
    if (const auto p = MeldungsNummern.find("&" + eintrag); p != std::string::npos)
        MeldungsNummern.erase(p + 1, eintrag.size());
    // Trimmed before the new entry is added, so 256 is not a strict upper limit: 254 characters
    // stay untouched, and "430&" then makes 258. With three-digit numbers, four characters each,
    // the list holds about 64 entries.
    while (MeldungsNummern.size() >= 256) {
        // Whole entries are removed from the oldest end, up to and including their &, so no number
        // is ever cut in half. Without any & the string is emptied, which also guarantees that the
        // loop ends.
        const auto und = MeldungsNummern.find('&');
        MeldungsNummern.erase(0, und == std::string::npos ? MeldungsNummern.size() : und + 1);
    }
    MeldungsNummern += eintrag;
}

// Returns the text for a number, with ### marks unfilled, and records the use. Without a Werte
// callback the catalogue gets a default-constructed value set, so the function also works before
// the names and hosts are connected.
std::string TMeldungen::MeldungsText(int nummer) {
    // Done before the lookup, so numbers without an entry are remembered as well.
    MeldungsNummerMerken(nummer);
    bool gefunden = false;
    // Werte is called anew for every message, so a changed name or host shows up in the next text.
    // The result in gefunden is not used here: the fallback text is shown and logged like any
    // other message.
    const std::string text = MeldungAusKatalog(nummer, Werte ? Werte() : TMeldungsWerte{}, gefunden);
    const bool ohneSpur = nummer == 48 || nummer == 49 || nummer == 50 || text.rfind("http", 0) == 0;
    // Logged before the text is returned, and thus before any marks are filled: the log shows
    // "###" where the user may see a name. A missing Protokoll callback simply means no log line.
    if (!ohneSpur && Protokoll) Protokoll("Meldung wird angezeigt: " + text);
    return text;
}

}  // namespace kvonline::shell
