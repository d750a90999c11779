// The main window's side jobs: the tray icon and the shell opener, the connection protocol and
// the support mail, the diagnostic files, the web panel with its info page, the ranking lists
// from the web, the update notices, the approval of net-update packages and the small windows
// (delete dialog, download progress).

#include <malloc.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <random>
#include <set>
#include <sstream>

#include "common/altedateienweg.h"
#include "common/ansitext.h"
#include "common/dateiersetzen.h"
#include "common/md5.h"
#include "common/meininifile.h"
#include "common/texte.h"
#include "kvonline/shell/kleinedienste.h"
#include "kvonline/shell/kvonlineform.h"
#include "kvonline/shell/webzugriff.h"
#include "platform/clock.h"
#include "platform/mail.h"
#include "platform/messagebox.h"
#include "platform/process.h"

namespace kvonline::shell {

namespace fs = std::filesystem;

namespace {

// The seed's fixed suffix of the pseudonyms in received protocols.
constexpr const char* kPseudonymZusatz = "kvP";
// Days are the unit of the TDateTime values here, so a difference in minutes is compared as a
// fraction of this: 1.0 / 1440 is one minute.
constexpr int kMinutenTag = 1440;

std::string Zwei(int z) {
    return ZahlMitNullen(z, 2);
}

// Date and time as the system writes them: dd.mm.yyyy hh:nn:ss.
std::string DatumZeitText(common::TDateTime t) {
    return common::DatumText(t) + " " + common::ZeitText(t);
}

// Takes UTF-8 and stores it in the Windows ANSI code page, creating the parent folder first. An
// error while creating the folder is not reported on its own; callers see only the result of the
// replacement. Text that is already ANSI must not come through here, as it would be converted a
// second time.
bool DateiSchreiben(const std::string& datei, const std::string& utf8) {
    std::error_code ec;
    fs::create_directories(fs::path(datei).parent_path(), ec);
    return common::DateiSicherErsetzen(datei, common::Utf8ZuAnsi(utf8));
}

// The reverse of DateiSchreiben: ANSI bytes come back as UTF-8. A file that cannot be read gives
// an empty string, so a caller cannot tell it from an empty file.
std::string DateiText(const std::string& datei) {
    const auto inhalt = common::DateiLesen(datei);
    return inhalt ? common::AnsiZuUtf8(*inhalt) : std::string();
}

// A settings file for the support mail: every key that names a password is left out.
bool OhnePasswoerterKopieren(const std::string& quelle, const std::string& ziel) {
    std::error_code ec;
    if (!fs::is_regular_file(quelle, ec)) return false;
    const std::string text = DateiText(quelle);
    std::istringstream ein(text);
    std::string zeile, aus;
    while (std::getline(ein, zeile)) {
        // std::getline splits at the line feed only, so the carriage return of a Windows line is
        // still attached. It is dropped here because the output adds a full line end to every line
        // it keeps.
        if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
        const auto gleich = zeile.find('=');
        // Lines without '=' and section headers pass unchanged. zeile[0] may be read here because
        // a found '=' means that the line is not empty.
        if (gleich != std::string::npos && zeile[0] != '[') {
            const std::string key = common::GrossText(zeile.substr(0, gleich));
            // The search runs over the upper-case key, the part before the first '=', so
            // "ChatPasswort=abc" is dropped, while "Hinweis=Passwort vergessen" stays because the
            // word stands in its value.
            if (key.find("PASSW") != std::string::npos || key.find("KENNWORT") != std::string::npos) continue;
        }
        aus += zeile + "\r\n";
    }
    // False also stands for a failed write, so ProtokollMailen attaches the copy only when it is
    // really there.
    return DateiSchreiben(ziel, aus);
}

// Pads on the left to a column width: "123" at width 5 becomes two blanks and "123". Text that is
// already wide enough is returned uncut, so a large number widens its column instead of losing
// digits. The early test also keeps the subtraction from wrapping below zero.
std::string Rechts(const std::string& text, std::size_t breite) {
    return text.size() >= breite ? text : std::string(breite - text.size(), ' ') + text;
}

}  // namespace

// ---------------------------------------------------------------- tray and shell helpers

void TkvOnlineForm::TrayIconHinzufuegen() {
    F.TrayIconZeigen(true);
    F.TrayTipAnzeigen("Zavudorude");
    TrayIconDa = true;
}

void TkvOnlineForm::TrayIconEntfernen() {
    // TrayIconDa guards the removal, so a second call does nothing.
    if (!TrayIconDa) return;
    F.TrayIconZeigen(false);
    TrayIconDa = false;
}

void TkvOnlineForm::TrayTipSetzen(const std::string& text) {
    // Without an icon the text is neither shown nor remembered, so it has to be set again once the
    // icon is there. Repeated text is skipped to spare the window needless updates.
    if (!TrayIconDa || text.empty() || text == TrayTip) return;
    F.TrayTipAnzeigen(common::Utf8ZuAnsi(text).size() > 63 ? text.substr(0, 63) : text);
    // The full text is remembered, not the shortened one, so a long text that comes again is
    // recognised as unchanged.
    TrayTip = text;
}

// Hides the window, tells the peers with "ICON_ON" and marks the own slot as being in the tray.
// AusTrayHolen undoes all three. Without a network only the window and ImTrayVersteckt change.
void TkvOnlineForm::InTrayMinimieren() {
    F.InTrayVerbergen();
    if (Netz) {
        Netz->GlobalSendeBefehl(98, "ICON_ON");
        // The own number serves as an index into Spielerinnen, so it is checked before each
        // access.
        if (peer::TPeerNetz::IstGueltigeNummer(Netz->EigeneNummer))
            Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)].ImTray = true;
    }
    ImTrayVersteckt = true;
}

// Goes further than InTrayMinimieren: Duzo is told to hide as well and an open game is given up.
// SchliessenVersteckt marks this state until AusTrayHolen clears it.
void TkvOnlineForm::InTrayVerstecken() {
    InTrayMinimieren();
    SendeAnDuzo(249, "HIDE");
    if (Netz && Netz->EigeneNummerGueltig()) {
        const peer::TStatus s = Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)].Status;
        if (s == peer::TStatus::OffenesSpiel || s == peer::TStatus::COffenesSpiel) OffenesSpielVerlassen();
    }
    SchliessenVersteckt = true;
}

// Takes the player out of an open game in two parts: first the own status, game data and ping
// values are reset and the peers informed, then Duzo receives 240 "16". An exception in either
// part ends the method silently, so callers such as InTrayVerstecken carry on.
void TkvOnlineForm::OffenesSpielVerlassen() {
    try {
        // The relay server's start phase and the join's acceptance time are the lobby's
        // (kvonline/lobby, VServerInitPhase, AkzeptiertTick).
        if (Netz && Netz->EigeneNummerGueltig()) {
            auto& ich = Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)];
            if (ich.Status == peer::TStatus::OffenesSpiel || ich.Status == peer::TStatus::COffenesSpiel) {
                ProtokollZeile(0, "SpielerIn ist im Status C/Offenes Spiel");
                // The status goes back to Warten before the game number and type are cleared and
                // before command 6 goes out to the peers, so by then the slot no longer counts as
                // an open game.
                Netz->SetzeStatusVon(Netz->EigeneNummer, peer::TStatus::Warten, 2);
                ich.SpielNummer.clear();
                ich.SpielTypName.clear();
                Netz->GlobalSendeBefehl(6, "");
                // The online list's timer restarts with the community's list (kvonline/community).
                for (int i = 0; i < peer::kSlots; ++i) {
                    // Ping values from the time of the open game are thrown away for all slots,
                    // and the loop ticks are set to 0. The routed players in CRouten get the same
                    // treatment below, so both lists start from the same "nothing reported" value.
                    Netz->PingWertSetzen(i, peer::kKeinGemeldeterPing);
                    Netz->Spielerinnen[static_cast<std::size_t>(i)].LoopPingTick = 0;
                }
                for (auto& c : Netz->CRouten.CSpielerinnen) {
                    c.GemeldeterPing = peer::kKeinGemeldeterPing;
                    c.LoopPingTick = 0;
                }
            }
        }
        // While a logout is running Duzo gets no message from here.
        if (ClientZustand() != TState::AbmeldenLaeuft) {
            const bool gueltig = Netz && Netz->EigeneNummerGueltig();
            // The status is read afresh, after the switch above, so a player who has just left an
            // open game is seen here with the new status. Without a valid own number the message
            // is sent too.
            const peer::TStatus s =
                gueltig ? Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)].Status
                        : peer::TStatus::Warten;
            if (!gueltig || s == peer::TStatus::Warten || s == peer::TStatus::OffenesSpiel)
                SendeAnDuzo(240, "16");
        }
    } catch (...) {
    }
}

// Counterpart of InTrayVerstecken: shows the window, tells the peers "ICON_OFF", clears the mark
// in the own slot and lets Duzo show itself again. A left open game is not restored.
void TkvOnlineForm::AusTrayHolen() {
    F.AusTrayZeigen();
    ImTrayVersteckt = false;
    if (Netz) {
        Netz->GlobalSendeBefehl(98, "ICON_OFF");
        if (peer::TPeerNetz::IstGueltigeNummer(Netz->EigeneNummer))
            Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)].ImTray = false;
    }
    SendeAnDuzo(249, "SHOW");
    SchliessenVersteckt = false;
}

void TkvOnlineForm::TrayNachricht(int lParam) {
    // 514 toggles between hidden and visible, with ImTrayVersteckt deciding the direction; 517
    // opens the popup menu. Other values are ignored.
    if (lParam == 514) {
        if (ImTrayVersteckt)
            AusTrayHolen();
        else
            InTrayVerstecken();
    } else if (lParam == 517) {
        // The menu comes to the front; a window hidden to the tray stays hidden until "Anzeigen".
        if (!ImTrayVersteckt) F.NachVorn();
        F.PopupMenuZeigen();
    }
}

// Opens an address or a file and returns a code in the style of the Windows shell: above 32 means
// success. Here 33 is opened, 31 is a failed attempt and 5 a refused target. On failure the user
// gets an error box and the same text goes into the protocol. The target is taken by value because
// it is trimmed.
int TkvOnlineForm::ShellHOpenURL(std::string ziel) {
    // Exactly one trailing separator is removed, so "top/" becomes "top". A lone "/" is kept,
    // since removing it would leave no path at all.
    if (!ziel.empty() && (ziel.back() == '\\' || (ziel.size() > 1 && ziel.back() == '/'))) ziel.pop_back();
    int ergebnis = 2;  // the file was not found
    // The permission test has to come before the opening: a target that ShellZielErlaubt rejects
    // never reaches platform::openDocument.
    if (ShellZielErlaubt(ziel, DatenOrdner()))
        ergebnis = platform::openDocument(ziel) ? 33 : 31;
    else
        ergebnis = 5;  // access denied: not an address or a file of the data folder
    if (ergebnis > 32) return ergebnis;
    // The reason under the code comes from strerror: the text for EACCES with code 5, the one for
    // ENOENT with any other failure.
    const std::string text = "Windows kann die Datei \n" + ziel + "\n" + "nicht anzeigen." + "\n\n" +
                             "Windows meldet den Fehler " + std::to_string(ergebnis) + "\n" +
                             (ergebnis == 5 ? std::strerror(EACCES) : std::strerror(ENOENT));
    ProtokollZeile(0, "ShellHOpenURL " + text);
    platform::messageBoxError(Titel(), text);
    return ergebnis;
}

// Stricter than ShellHOpenURL: besides the permission test the path has to begin with '/', so a
// web address is not opened here. Nothing is trimmed, and the return codes have the same meaning.
int TkvOnlineForm::ShellHOpenFile(const std::string& datei) {
    if (ShellZielErlaubt(datei, DatenOrdner()) && datei.rfind('/', 0) == 0 && platform::openDocument(datei))
        return 33;
    // The permission is asked again to tell the two failures apart: 5 for a refused target, 31 for
    // one that is allowed but was not opened, including a path that does not begin with '/'.
    const int ergebnis = ShellZielErlaubt(datei, DatenOrdner()) ? 31 : 5;
    const std::string text = "Windows kann die Datei \n" + datei + "\n" + "nicht anzeigen." + "\n\n" +
                             "Windows meldet den Fehler " + std::to_string(ergebnis) + "\n" +
                             (ergebnis == 5 ? std::strerror(EACCES) : std::strerror(ENOENT));
    ProtokollZeile(0, "ShellHOpenFile " + text);
    platform::messageBoxError(Titel(), text);
    return ergebnis;
}

void TkvOnlineForm::HOpenURL(const std::string& url) {
    // Logged before the opening as well as after it, so the protocol shows the attempt even if the
    // call does not come back.
    ProtokollZeile(0, "HOPenURL=" + url);
    const int r = ShellHOpenURL(url);
    ProtokollZeile(0, "URL=" + url);
    ProtokollZeile(0, " Result: FindEx= Executefile=" + std::to_string(r));
}

void TkvOnlineForm::HOpenFile(const std::string& datei) {
    ShellHOpenFile(datei);
}

void TkvOnlineForm::StartseiteOeffnen() {
    HOpenURL(MeldungsText(181));
}

// ---------------------------------------------------------------- connection protocol

void TkvOnlineForm::anzeigen1Click() {
    // With nothing logged yet, a help text takes the place of the protocol. It is stored in
    // ProtokollSpeicher itself, so the file written next contains it.
    if (Protokoll.ProtokollSpeicher.empty())
        Protokoll.ProtokollSpeicher =
            "Wenn Sie eine Verbindung mit kvOnline aufbauen wollen und es nicht klappt,\r\ndann können Sie "
            "hier "
            "eventuell nachlesen, wieso es nicht funktioniert.";
    // The file must be written before it is opened, or the viewer would show the state of an
    // earlier call. SpeichereVerbProto handles its own failures, so the opening is tried in any
    // case.
    SpeichereVerbProto(EigenerName, 1);
    HOpenFile(DatenOrdner() + "verbproto.txt");
}

namespace {

// Builds the text shared by both protocol files: the collected protocol, a rule of 49 dashes, the
// message numbers and the server time with the offset to GMT. It reads the form's state and
// changes nothing.
std::string VerbProtoText(TkvOnlineForm& f) {
    return f.Protokoll.ProtokollSpeicher + std::string(49, '-') + "\r\n" +
           "Meldungen : " + f.Meldungen.MeldungsNummern + "\r\n" +
           "Zeit : " + DatumZeitText(f.ServerZeitGMT()) + " " + DeltaGMTText(GetDeltaGMT()) + "\r\n";
}

}  // namespace

void TkvOnlineForm::SpeichereVerbProto(const std::string& grund, int nummer) {
    // Names the step for the error log: s=1 means that building the text failed, s=2 that writing
    // the file did.
    std::string schritt = "1";
    try {
        const std::string text = VerbProtoText(*this);
        schritt = "2";
        // A failed write only returns false. The exception turns it into the same logged path as
        // any other error in this method.
        if (!DateiSchreiben(DatenOrdner() + "verbproto.txt", text)) throw std::runtime_error("schreiben");
        schritt = "3";
    } catch (...) {
        ExceptionProtokollieren("speichereverbproto v=" + grund + " s=" + schritt +
                                " n=" + std::to_string(nummer));
    }
}

void TkvOnlineForm::SpeichereStartVerbProto(const std::string& grund, int nummer) {
    try {
        // The time stamp in the name gives each start its own file. A leftover with the same name
        // is removed first, and whether that worked is not checked.
        const std::string datei = DatenOrdner() + "Start/vprot" + ZeitStempelText(ServerZeitGMT()) + ".txt";
        std::error_code ec;
        fs::remove(datei, ec);
        DateiSchreiben(datei, VerbProtoText(*this));
    } catch (...) {
        ExceptionProtokollieren("speicherstarteverbproto v=" + grund + " n=" + std::to_string(nummer));
    }
}

// Asks the user, then gathers protocol, open forms, running programs and reduced settings into one
// mail. A "no" ends everything, including the message to Duzo; without a mail program, or after an
// exception, that message is still sent.
void TkvOnlineForm::ProtokollMailen() {
    if (!platform::messageBoxYesNo(Titel(), MeldungsText(98), true)) return;
    try {
        if (platform::mailProgramAvailable()) {
            const std::string d = DatenOrdner();
            const std::string temp = d + "tempFiles/";
            platform::MailMessage mail;
            mail.subject = Edition.Produktname + " Verbindungsprotokoll";
            mail.to = {Edition.InfoAdresse};
            mail.body = Edition.Produktname + " Online Verbindungsprotokoll von " + EigenerName;
            // Writes verbproto.txt anew. It has to happen before the copy to proto.txt below,
            // otherwise an older protocol would be mailed.
            SpeichereVerbProto(EigenerName, 5);
            DateiSchreiben(temp + "forms.txt", F.FormsText());
            std::vector<std::string> programme;
            for (const auto& p : platform::runningPrograms()) programme.push_back(p.name);
            // Sorted by name so that the list is easy to search. Programs running several times
            // appear several times.
            std::sort(programme.begin(), programme.end());
            std::string liste;
            for (const auto& p : programme) liste += p + "\r\n";
            DateiSchreiben(temp + "prgrms.txt", liste);
            std::error_code ec;
            // copy_file without an overwrite option fails when the target exists, so the old
            // proto.txt must go first. If the copy still fails, verbproto.txt itself is attached.
            fs::remove(d + "proto.txt", ec);
            fs::copy_file(d + "verbproto.txt", d + "proto.txt", ec);
            if (fs::exists(d + "proto.txt", ec))
                mail.attachments.push_back(d + "proto.txt");
            else if (fs::exists(d + "verbproto.txt", ec))
                mail.attachments.push_back(d + "verbproto.txt");
            // The settings go as copies without the stored passwords.
            if (OhnePasswoerterKopieren(d + "werte.txt", temp + "werte.txt"))
                mail.attachments.push_back(temp + "werte.txt");
            if (OhnePasswoerterKopieren(d + "optionen.txt", temp + "optionen.txt"))
                mail.attachments.push_back(temp + "optionen.txt");
            // Only files that exist are attached, so a failed write of one list costs that list
            // and not the whole mail.
            for (const char* n : {"forms.txt", "prgrms.txt"})
                if (fs::exists(temp + n, ec)) mail.attachments.push_back(temp + n);
            platform::sendMail(mail);
        }
    } catch (...) {
    }
    SendeAnDuzo(249, "Bitte TechInfosSenden");
}

// ---------------------------------------------------------------- diagnostics

void TkvOnlineForm::DatenstromFehlerZaehlen(const std::string& spieler, int code) {
    // The player's name becomes the section of the ini file, so without a name there is nothing to
    // count under.
    if (spieler.empty()) return;
    const std::string datei = DatenOrdner() + "tempFiles/Verbindungen/dserr.txt";
    try {
        std::error_code ec;
        fs::create_directories(fs::path(datei).parent_path(), ec);
        // One section per player: for code 5 the key "5" holds the count and "D5" the time of the
        // last occurrence. LastError/Time holds the time of the last error across all players.
        common::TMeinIniFile ini(datei, WerteDienste);
        const std::string jetzt = DatumZeitText(ServerZeitGMT());
        ini.WriteString("LastError", "Time", jetzt);
        int c = ini.ReadInteger(spieler, std::to_string(code), 0) + 1;
        // Keeps the counter bounded: the step from 1000000 to 1000001 starts again at 0.
        if (c > 1000000) c = 0;
        ini.WriteInteger(spieler, std::to_string(code), c);
        ini.WriteString(spieler, "D" + std::to_string(code), jetzt);
        ini.UpdateFile();
    } catch (...) {
        ExceptionProtokollieren("SpeichereDatenStromFehler");
        std::error_code ec;
        // After an exception the file is deleted, so a damaged one cannot block the counting for
        // good. All earlier counts are lost with it.
        fs::remove(datei, ec);
    }
}

void TkvOnlineForm::SendeDebugAnDuzo() {
    SendeAnDuzo(249, std::string("Debug&") + (DebugModus ? "1" : "0"));
}

// Writes one line to debug/kvass.txt and to the buffer DebugSpeicher, but only in debug mode. The
// file gets Windows ANSI, the buffer stays UTF-8.
void TkvOnlineForm::DebugAblauf(const std::string& text) {
    if (!DebugModus) return;
    try {
        const std::string datei = DatenOrdner() + "debug/kvass.txt";
        std::error_code ec;
        // The first line of a run replaces the file of the previous run and writes the build
        // header. Afterwards the flag lets lines be appended only.
        if (!DebugDateiBegonnen) {
            fs::create_directories(DatenOrdner() + "debug", ec);
            fs::remove(datei, ec);
            std::ofstream(datei, std::ios::binary) << "Duzo Build " << EigenerBuild << "\r\n";
            DebugDateiBegonnen = true;
        }
        const common::TDateTime jetzt = ServerZeitGMT();
        std::string zeile;
        // The time is put in front only when it differs from that of the previous line, for
        // example "07:05,042 ". A line without a time therefore belongs to the same moment as the
        // one above it.
        if (jetzt != DebugZuletzt) {
            const common::TDatumTeile t = common::DecodeDateTime(jetzt);
            zeile = Zwei(t.Minute) + ":" + Zwei(t.Sekunde) + "," + ZahlMitNullen(t.Millisekunde, 3) + " ";
            DebugZuletzt = jetzt;
        }
        zeile += text;
        std::ofstream(datei, std::ios::binary | std::ios::app) << common::Utf8ZuAnsi(zeile) << "\r\n";
        DebugSpeicher += zeile + "\r\n";
        // Keeps roughly the last 32000 bytes. With 32100 bytes, the first 100 go, then everything
        // up to the next line feed. The buffer thus begins with a whole line, and a UTF-8
        // character split by the first cut disappears along with the rest of its line.
        if (DebugSpeicher.size() > 32000) {
            DebugSpeicher.erase(0, DebugSpeicher.size() - 32000);
            const auto lf = DebugSpeicher.find('\n');
            DebugSpeicher.erase(0, lf == std::string::npos ? 0 : lf + 1);
        }
    } catch (...) {
        ExceptionProtokollieren("DebugAblauf");
    }
}

// Sends a file of the data folder to a player, or, when the receiver is the user, puts a copy into
// the folder for received files. A missing file, an unknown receiver or an unconnected slot ends
// the call without a message.
void TkvOnlineForm::SendeDieDatei(const std::string& datei, const std::string& spieler) {
    try {
        const std::string daten = DatenOrdner();
        // Only files of the data folder leave this PC.
        if (!ShellZielErlaubt(datei, daten) ||
            common::GrossText(datei).rfind(common::GrossText(daten), 0) != 0) {
            ProtokollZeile(0, "SendeDieDatei verweigert: " + datei);
            return;
        }
        const std::string name = fs::path(datei).filename().string();
        if (spieler != EigenerName) {
            const auto inhalt = common::DateiLesen(datei);
            if (!inhalt || !Netz) return;
            const int slot = Netz->SpielerNummerVon(spieler);
            if (!peer::TPeerNetz::IstGueltigeNummer(slot) || !Netz->SlotVerbunden(slot)) return;
            // The format is FILE&length&name followed directly by the content, for example
            // "FILE&13&verbproto.txt..." for a name of 13 characters. The length is what separates
            // name and content, so it must be counted the way AdminDateiEmpfangen cuts it: in
            // Windows-1252 characters, not in UTF-8 bytes.
            Netz->SendeBefehlAn(98, slot,
                                "FILE&" + std::to_string(common::AnsiLaenge(name)) + "&" + name +
                                    common::AnsiZuUtf8(*inhalt));
        } else {
            std::error_code ec;
            fs::create_directories(daten + "tempFiles/ADMIN", ec);
            // Same folder and same name pattern as in AdminDateiEmpfangen, so a file sent to
            // oneself looks like a received one. An older copy is overwritten.
            fs::copy_file(datei, daten + "tempFiles/ADMIN/" + NameKodieren(EigenerName) + name,
                          fs::copy_options::overwrite_existing, ec);
        }
    } catch (...) {
        ExceptionProtokollieren("SendeDieDatei");
    }
}

// Receiving end of SendeDieDatei. The text begins with the length, as in "13&verbproto.txt...", so
// the FILE mark is already gone. Only a user with AdminFlagge[0] accepts files; for others the
// refusal is logged and nothing is written.
void TkvOnlineForm::AdminDateiEmpfangen(const std::string& von, const std::string& text) {
    if (!AdminFlagge[0]) {
        ProtokollZeile(98, "FILE von " + von + " abgelehnt.");
        return;
    }
    try {
        // The length counts the name's Windows-1252 characters, as the sender wrote it.
        const std::string roh = common::Utf8ZuAnsi(text);
        const std::size_t trenner = roh.find('&');
        int laenge = -1;
        // The length must be a whole number, at least 1, and no larger than what follows the
        // separator. The substr calls below rely on this. A malformed text is dropped without a
        // protocol line.
        if (trenner == std::string::npos || !common::GanzeZahlLesen(roh.substr(0, trenner), laenge) ||
            laenge <= 0 || static_cast<std::size_t>(laenge) > roh.size() - trenner - 1)
            return;
        std::string name = roh.substr(trenner + 1, static_cast<std::size_t>(laenge));
        const std::string inhalt = roh.substr(trenner + 1 + static_cast<std::size_t>(laenge));
        // Only the file name counts: a folder or drive in front of it is dropped.
        name = common::AnsiZuUtf8(name.substr(name.find_last_of("\\/:") + 1));
        // What remains must be a usable file name: "." and ".." denote folders, and a zero
        // character would end the name early for the file system.
        if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string::npos) {
            ProtokollZeile(98, "FILE von " + von + " ohne Dateinamen abgelehnt.");
            return;
        }
        const std::string ordner = DatenOrdner() + "tempFiles/ADMIN/";
        std::error_code ec;
        fs::create_directories(ordner, ec);
        // The encoded sender's name in front keeps files with the same name from different players
        // apart. A second file with that name from the same sender replaces the first.
        const std::string datei = ordner + NameKodieren(von) + name;
        {
            // The content is already a row of bytes in the sender's form, so it is written in
            // binary mode and not through DateiSchreiben, which would convert it again.
            std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
            aus << inhalt;
            if (!aus) throw std::runtime_error("schreiben");
        }
        ProtokollZeile(0, "Datei " + datei + " ist angekommen.");
        HOpenFile(ordner);
    } catch (...) {
        ExceptionProtokollieren("FILE v=" + von);
    }
}

void TkvOnlineForm::VerbProtoSenden(const std::string& an) {
    // The protocol is saved first so that the receiver gets the current state. If an is the user's
    // own name, SendeDieDatei only makes the local copy.
    SpeichereVerbProto(an, 2);
    SendeDieDatei(DatenOrdner() + "verbproto.txt", an);
}

void TkvOnlineForm::DebugDatenblattSchreiben(const std::string& sender, const std::string& daten) {
    const std::string datei = DatenOrdner() + "Daten/Debug.txt";
    DateiSchreiben(datei, "Debugdatenblatt von " + sender + "\r\n\r\n" + daten);
    HOpenFile(datei);
}

std::string TkvOnlineForm::admin3filter(const std::string& spieler, const std::string& text) {
    // The filter applies only with AdminFlagge[0] set and AdminFlagge[2] clear. In other cases,
    // and after an exception, the text is returned unchanged.
    if (!AdminFlagge[0] || AdminFlagge[2]) return text;
    try {
        return Admin3Filter(spieler, text, kPseudonymZusatz, Edition.Produktname);
    } catch (...) {
        ExceptionProtokollieren("admin3filter");
        return text;
    }
}

// Collects heap and system memory figures as text, writes them to memory.txt and returns them.
// After an exception the caller receives the lines gathered up to then.
std::string TkvOnlineForm::SpeicherBericht() {
    std::string t;
    try {
        // Appends one line: label, number right-aligned in 14 columns and, on request, the
        // readable size in 8 more. A negative number is printed as it is, but counts as 0 for the
        // size, because the conversion to an unsigned type would turn it into a huge value.
        auto zeile = [&t](const std::string& label, long long wert, bool groesse) {
            t += label + Rechts(std::to_string(wert), 14);
            if (groesse) t += Rechts(SpeicherGroesseText(static_cast<std::uint64_t>(std::max(0LL, wert))), 8);
            t += "\r\n";
        };
        // mallinfo2 reports the C library's allocator: arena is the heap obtained in the ordinary
        // way, hblkhd the blocks mapped separately, so their sum is what the allocator has taken
        // from the system.
        const struct mallinfo2 m = mallinfo2();
        t += "HeapStatus\r\n";
        zeile("Alle Speicherblöcke (Bytes)  ", static_cast<long long>(m.uordblks), true);
        zeile("TotalAddrSpace               ", static_cast<long long>(m.arena + m.hblkhd), true);
        zeile("TotalAllocated               ", static_cast<long long>(m.uordblks + m.hblkhd), true);
        zeile("TotalFree                    ", static_cast<long long>(m.fordblks), true);
        zeile("AllocMemCount                ", static_cast<long long>(m.ordblks), false);
        zeile("AllocMemSize                 ", static_cast<long long>(m.uordblks), false);
        t += "\r\nGlobalMemoryStatus\r\n";
        const platform::MemoryStatus speicher = platform::memoryStatus();
        const long long gesamt = speicher.total, frei = speicher.available, tausch = speicher.swapTotal,
                        tauschFrei = speicher.swapFree;
        // Used share in whole percent, rounded down: 8000 in total with 2000 free gives 75. An
        // unknown total of 0 yields 0 instead of a division by zero.
        zeile("percent of memory in use     ", gesamt > 0 ? (gesamt - frei) * 100 / gesamt : 0, false);
        zeile("bytes of physical memory     ", gesamt, true);
        zeile("free physical memory bytes   ", frei, true);
        zeile("bytes of paging file         ", tausch, true);
        zeile("free bytes of paging file    ", tauschFrei, true);
        zeile("user bytes of address space  ", 0x7fffffffLL, true);
        // Not measured but calculated: the fixed limit 0x7fffffff, which is 2 GiB less one byte,
        // minus what the allocator holds. With a larger heap the number turns negative, and the
        // size column then stands for 0.
        zeile("free user bytes              ", 0x7fffffffLL - static_cast<long long>(m.arena + m.hblkhd),
              true);
        DateiSchreiben(DatenOrdner() + "memory.txt", t);
    } catch (...) {
        ExceptionProtokollieren("SpeicherBericht");
    }
    return t;
}

void TkvOnlineForm::PCUhrPruefen() {
    const common::TDateTime pc = platform::systemTimeUtc();
    const common::TDateTime server = ServerZeitGMT();
    // PCUhrWeichtAb decides whether the difference matters; below that neither log nor box
    // appears.
    if (!PCUhrWeichtAb(pc, server)) return;
    ProtokollZeile(0, "PC Uhr Problem");
    ProtokollZeile(0, "ServerZeitGMT : " + DatumZeitText(server));
    ProtokollZeile(0, "PC Zeit GMT   : " + DatumZeitText(pc));
    // The deviation is logged at every check, but the box comes once per run. The flag is set
    // before the box opens, so a check arriving while it is still open does not bring up a second
    // one.
    if (!UhrWarnungGezeigt) {
        UhrWarnungGezeigt = true;
        platform::messageBoxInformation(Titel(), MeldungsText(335));
    }
}

// Derives the moment the PC was started from a server date and the uptime: with 3600000 ms since
// the start and a server date of 12:00, the result is 11:00. It is stored in the options, kept in
// PCStartZeit and used as the base of the server time.
void TkvOnlineForm::PCStartZeitSetzen(const std::string& datum) {
    try {
        const std::uint64_t tick = platform::tickCount64();
        // The tick count is in milliseconds; divided by 86400000 it becomes days, the unit of
        // TDateTime.
        const common::TDateTime start = ServerDatumLesen(datum) - static_cast<double>(tick) / 86400000.0;
        WriteOptionenTxt("Zeit", "PC Start", DatumZeitText(start));
        PCStartZeit = start;
        // The clock base follows it; the room's peers and time servers refine it.
        SetzeServerZeitBasis(start);
    } catch (...) {
        ExceptionProtokollieren("PCStartZeitSetzen");
    }
}

// ---------------------------------------------------------------- web panel and info page

void TkvOnlineForm::WebPanelEinAus(bool an, const std::string& adresse) {
    try {
        if (!an) {
            F.WebPanelAus();
            WebPanelAn = false;
            if (Werte && !Werte->ReadString("error", "spws", "").empty())
                ProtokollZeile(0, "Err SetProcessWorkingSetSize");
            else if (malloc_trim(0) < 0 && Werte)
                Werte->WriteString("error", "spws", "1");
            return;
        }
        // WebPanelOhneAdresse counts the calls without an address. From the second one on the
        // panel is not opened any more, and since this test comes before the address is looked at,
        // that holds for calls with an address too.
        if (WebPanelOhneAdresse > 1) return;
        std::string seite = adresse;
        if (seite.empty()) {
            // The first call without an address shows the edition's web page, the second the local
            // news page if it exists. If it does not, seite stays empty and no panel appears.
            ++WebPanelOhneAdresse;
            if (WebPanelOhneAdresse == 1)
                seite = Edition.WebAdresse;
            else if (fs::exists(WasIstNeuPfad()))
                seite = WasIstNeuPfad();
        }
        // WebPanelAn is set only when the window really showed the page. The main window is
        // brought forward only if it is visible, so one hidden in the tray stays there.
        if (!seite.empty() && F.WebPanelZeigen(seite)) {
            WebPanelAn = true;
            if (F.Sichtbar()) F.NachVorn();
        }
    } catch (...) {
        ExceptionProtokollieren(std::string("WebPanelEinAus e=") + (an ? "1" : "0") + " u=" + adresse);
    }
}

std::string TkvOnlineForm::WasIstNeuPfad() {
    return DatenOrdner() + "wasistneu.htm";
}

void TkvOnlineForm::WasIstNeuAnzeigen(bool fragen) {
    ProtokollZeile(0, "Was ist neu anzeigen.");
    // If the page is missing, the user hears of it only when fragen is set; otherwise the call
    // ends with the protocol line alone.
    if (fs::exists(WasIstNeuPfad()))
        HOpenURL(WasIstNeuPfad());
    else if (fragen)
        platform::messageBoxInformation(Titel(), PlatzhalterFuellen(WasIstNeuPfad(), MeldungsText(153)));
}

// Decides whether the info page is fetched from the web or taken from the local copy, then leaves
// the work to LadeInfoWebSeiteJetzt. The time of the call is saved beforehand, the time of the
// last good download afterwards. In the error log, schritt grows from A to A123 and shows how far
// the call got.
void TkvOnlineForm::LadeInfoWebSeite() {
    std::string schritt = "A";
    try {
        ProtokollZeile(0, "LadeInfoWebSeite BEGIN");
        if (SchliessenSchritt > 0 || WindowsShutdownZaehler > 0) {
            ProtokollZeile(0, "nix tun - wir schliessen...");
            return;
        }
        const common::TDateTime jetzt = ServerZeitGMT();
        common::TDateTime letzterStart = 0;
        if (Werte->ValueExists("Einstellungen", "LadeInfoWebSeite")) {
            letzterStart = Werte->ReadDateTime("Einstellungen", "LadeInfoWebSeite", 0);
            // A value that reads as 0 is useless as a time and is removed, so the page is treated
            // as not yet loaded.
            if (letzterStart == 0) Werte->DeleteKey("Einstellungen", "LadeInfoWebSeite");
        }
        schritt += "1";
        // The absolute difference also covers a clock that has since been set back. A saved time
        // far in the future does not block the loading.
        if (letzterStart != 0 && std::fabs(jetzt - letzterStart) < 1.0 / kMinutenTag) {
            ProtokollZeile(0,
                           "Nicht laden <1 Minute => User kann Option ausschalten, wenn was nicht OK ist.");
            return;
        }
        // Written and flushed before the page is opened. If the program ends during the loading,
        // the next start within a minute finds this entry and skips the page.
        Werte->WriteDateTime("Einstellungen", "LadeInfoWebSeite", jetzt);
        Werte->UpdateFile();
        schritt += "2";
        // Once the page has been shown in this run, it is no longer fetched from the web.
        bool laden = !InfoSeiteGezeigt;
        ProtokollZeile(0, std::string("ladeausweb=") + (laden ? "1" : "0"));
        if (laden && Werte->ValueExists("InfoWeb", "httpOK")) {
            const common::TDateTime ok = Werte->ReadDateTime("InfoWeb", "httpOK", 0);
            // 0 means that the last good download lies in the current six-hour block, so the local
            // copy will do. After a download at 07:10, a call at 11:50 stays local, while one at
            // 12:05 loads again.
            const long long d = SechsStundenBloecke(ok, jetzt);
            // DatumZeitText gives "dd.mm.yyyy hh:nn:ss", so position 11 is where the time of day
            // begins.
            ProtokollZeile(0, "d=" + std::to_string(d) + " mod 6h=" + DatumZeitText(jetzt).substr(11));
            ProtokollZeile(0, "zuletzt = " + DatumZeitText(ok));
            if (d == 0) {
                ProtokollZeile(0, "Webseite nur um 0h, 6h, 12h, 18h UTC aus Web abholen - jetzt also nicht.");
                laden = false;
            }
        }
        schritt += "3";
        const bool gezeigt = LadeInfoWebSeiteJetzt(MeldungsText(376), laden);
        ProtokollZeile(0, std::string("LadeWebJetzt=") + (laden ? "1" : "0"));
        InfoSeiteGeladen = laden;
        InfoSeiteGezeigt = gezeigt;
        // httpOK is renewed only when the page was both loaded and shown. A page loaded but not
        // shown leaves the old time, so the next call may load again.
        if (laden && gezeigt) {
            ProtokollZeile(0, "aus Web geladen");
            Werte->WriteDateTime("InfoWeb", "httpOK", jetzt);
            Werte->UpdateFile();
        }
        ProtokollZeile(0, "LadeInfoWebSeite END");
    } catch (...) {
        ExceptionProtokollieren("LadeInfoWebSeite s=" + schritt);
    }
}

// Gets the page and its pictures, from the web or from disk, and shows it under certain
// conditions. It returns whether the panel was opened, not whether the loading worked. The steps
// share a budget of three seconds, which is tested between them; a running download is not
// interrupted by it.
bool TkvOnlineForm::LadeInfoWebSeiteJetzt(const std::string& basis, bool laden) {
    bool gezeigt = false;
    const std::uint64_t start = platform::tickCount64();
    auto zuLange = [start] { return platform::tickCount64() - start > 3000; };
    try {
        const std::string index = InfowebPfad();
        const std::string ordner = fs::path(index).parent_path().string() + "/";
        std::string fehler;
        bool ok = false;
        std::error_code ec;
        if (laden) {
            fs::create_directories(ordner, ec);
            ok = HttpDateiLaden(httpget, basis, index, fehler);
        } else {
            // Without a download the page must already lie in the info folder. The pictures are
            // then only checked for existence.
            ok = fs::exists(index, ec);
        }
        if (!ok) {
            ProtokollZeile(0, "ok=false e=" + fehler);
        } else if (!zuLange()) {
            // A run that took too long leaves its time here. For one hour, 1.0 / 24 of a day,
            // further web runs stop before the pictures and do not show the page; after that the
            // entry is removed and loading continues normally.
            if (laden && Werte->ValueExists("InfoWeb", "Timeout")) {
                const common::TDateTime t = Werte->ReadDateTime("InfoWeb", "Timeout", 0);
                if (ServerZeitGMT() - t < 1.0 / 24) {
                    ProtokollZeile(0, "Ladefehler " + DatumZeitText(t) + " => nicht laden");
                    ok = false;
                } else {
                    Werte->DeleteKey("InfoWeb", "Timeout");
                }
            }
            std::vector<std::string> bilder;
            if (ok) {
                // Reads the page line by line and collects the picture references in order of
                // appearance. Duplicates are left out so that a picture used twice is fetched
                // once.
                std::istringstream ein(DateiText(index));
                std::string zeile;
                while (std::getline(ein, zeile))
                    for (const std::string& b : BildVerweise(zeile))
                        if (std::find(bilder.begin(), bilder.end(), b) == bilder.end()) bilder.push_back(b);
            }
            for (const std::string& b : bilder) {
                // A failed picture ends the loop and prevents the showing. Running out of time
                // also ends it, but leaves ok as it is, so the page can appear with some of its
                // pictures missing.
                if (!ok || zuLange()) break;
                // A picture goes only below the info folder: a path that leaves it is refused.
                const std::string ziel = InfowebZiel(ordner, b);
                if (ziel.empty()) {
                    ProtokollZeile(0, "Bildpfad verweigert: " + b);
                    ok = false;
                    break;
                }
                fs::create_directories(fs::path(ziel).parent_path(), ec);
                if (laden) {
                    std::string f;
                    // The download stands to the left of && and therefore runs in any case. The
                    // last error text is kept for the protocol line below.
                    ok = HttpDateiLaden(httpget, basis + "/" + b, ziel, f) && ok;
                    if (!f.empty()) fehler = f;
                } else {
                    ok = fs::exists(ziel, ec) && ok;
                }
            }
            // The page is meant for the time before the login: it is shown only while the client
            // is offline and, by the test of WarOnline below, was not online before.
            if (ok && ClientZustand() == TState::Offline) {
                const std::string m = common::MD5VonDatei(index);
                // The checksum tells whether the page has changed since it was last shown. If so,
                // the counter is dropped, and the new content can again be shown up to three
                // times.
                if (m != Werte->ReadString("InfoWeb", "LMD5", "")) Werte->DeleteKey("InfoWeb", "AnzGez");
                const int anzahl = Werte->ReadInteger("InfoWeb", "AnzGez", 0);
                if (anzahl < 3 && !WarOnline) {
                    WebPanelEinAus(true, index);
                    gezeigt = true;
                    Werte->WriteInteger("InfoWeb", "AnzGez", anzahl + 1);
                    Werte->WriteString("InfoWeb", "LMD5", m);
                    // The whole part of the time is the day, so the entry holds the date of the
                    // last showing without the time.
                    Werte->WriteInteger("InfoWeb", "Gezeigt", static_cast<int>(std::floor(ServerZeitGMT())));
                    Werte->UpdateFile();
                }
            }
            if (!ok) ProtokollZeile(0, "Error = " + fehler);
        }
        // Measured over the whole run, whatever its outcome. With 3200 ms the time is saved, and
        // the test above then slows down the following web runs.
        if (zuLange()) {
            Werte->WriteDateTime("InfoWeb", "Timeout", ServerZeitGMT());
            Werte->UpdateFile();
        }
    } catch (...) {
        ExceptionProtokollieren("LadeInfoWebSeiteJetzt u=" + basis + " a=" + (laden ? "1" : "0"));
    }
    return gezeigt;
}

// ---------------------------------------------------------------- update notices

void TkvOnlineForm::UpdateHinweisZeigen() {
    try {
        int maxBuild = -1;
        {
            std::error_code ec;
            const std::string datei = DatenOrdner() + "voraussetzung.txt";
            // Without voraussetzung.txt there is nothing to compare with, so no notice appears.
            if (!fs::exists(datei, ec)) return;
            common::TMeinIniFile v(datei, WerteDienste);
            maxBuild = v.ReadInteger("Version", "MaxBuild", -1);
        }
        const std::uint64_t jetzt = platform::tickCount64();
        // A notice needs an own build below MaxBuild; the default of -1 therefore means no notice.
        // 2700000 ms are 45 minutes, the shortest distance between two notices in one run.
        if (EigenerBuild >= maxBuild || (UpdateHinweisGezeigt && jetzt - UpdateHinweisTick < 2700000)) return;
        const std::string version = TrennzeichenEntfernen(DuzoVersion);
        std::int64_t nummer = 0;
        if (!common::GanzeZahlLesen(version, nummer)) return;
        // The same path as in NetUpdateDateiName: version 6.1 without its separators leads to
        // kv61.upd. The check for a pure number above keeps other characters out of the name.
        std::ifstream paket(DatenOrdner() + "netupdate/kv" + version + ".upd", std::ios::binary);
        char kopf[9] = {};
        // The package counts only if its first nine bytes are the mark "Update-32". The length is
        // given explicitly because the buffer has no room for a terminating zero. A file that is
        // missing or too short fails at the read.
        if (!paket.read(kopf, 9) || std::string(kopf, 9) != "Update-32") return;
        // Set only after all checks have passed, so a package that is not ready yet does not start
        // the 45 minutes, and the next call looks again.
        UpdateHinweisGezeigt = true;
        UpdateHinweisTick = jetzt;
        RaumAnbindung.ChatMeldungIn(
            "Updateinfo",
            "Dein " + MeldungsText(234) +
                " hat ein NICHT wichtiges Update heruntergeladen. Wenn du willst, dann kannst du "
                "es über das Menu \"Hilfe -> Download Update\" installieren oder aber warten "
                "bis ein automatisches Update installiert wird.");
    } catch (...) {
    }
}

// If a technical problem with a date is on record and a newer approved build exists, the user is
// asked about an update. True means that the user agreed and Duzo was told to download.
bool TkvOnlineForm::techproblemupdaten() {
    bool r = false;
    try {
        ProtokollZeile(0, "techproblemupdaten Check");
        const common::TDateTime d = Werte->ReadDateTime("TechProb", "D", 0);
        // A whole part of 0 means that no date is stored. Both builds must be known, that is above
        // 0, before they are compared.
        if (std::floor(d) != 0 && EigenerBuild > 0 && OKBuild > 0 && EigenerBuild < OKBuild) {
            const std::string text =
                PlatzhalterFuellen(EigenerName + "&" + common::DatumText(d), MeldungsText(428));
            if (platform::messageBoxYesNo(Titel(), text, true)) {
                ProtokollZeile(0, "Wir wollen updaten.");
                SendeAnDuzo(249, "DOWNLOAD UPDATE");
                ProtokollZeile(0, "Menu Hilfe > Download Update - DOWNLOAD UPDATE");
                r = true;
            }
        }
        // The entry is removed whatever the answer was, and also when no question was asked, so
        // one recorded problem leads to one question at most.
        Werte->DeleteKey("TechProb", "D");
        Werte->UpdateFile();
    } catch (...) {
        ExceptionProtokollieren("techproblemupdaten");
    }
    return r;
}

// Compares the FeedBack values of both programs with those at the last question, stored as lFU.
// Only a change leads further, so the same error reports do not bring the question up again.
bool TkvOnlineForm::errorfeedbackUpdaten() {
    bool r = false;
    try {
        ProtokollZeile(0, "ErrorFeedback Check");
        const int k = Werte->ReadInteger("kvOnlineExceptions", "FeedBack", 0);
        const int kl = Werte->ReadInteger("kvOnlineExceptions", "lFU", 0);
        const int d = Werte->ReadInteger("DuzoExceptions", "FeedBack", 0);
        const int dl = Werte->ReadInteger("DuzoExceptions", "lFU", 0);
        if (k == kl && d == dl) return false;
        ProtokollZeile(0, "Evt Updaten b=" + std::to_string(EigenerBuild) + " ok=" + std::to_string(OKBuild));
        if (EigenerBuild > 0 && OKBuild > 0 && EigenerBuild < OKBuild) {
            // Saved before the question, so a "no" also counts as dealt with. Without a newer
            // build nothing is saved: the change stays open and is looked at again on the next
            // call.
            Werte->WriteInteger("kvOnlineExceptions", "lFU", k);
            Werte->WriteInteger("DuzoExceptions", "lFU", d);
            Werte->UpdateFile();
            if (platform::messageBoxYesNo(Titel(), MeldungsText(410), true)) {
                ProtokollZeile(0, "Wir wollen updaten.");
                SendeAnDuzo(249, "DOWNLOAD UPDATE");
                ProtokollZeile(0, "Menu Hilfe > Download Update - DOWNLOAD UPDATE");
                r = true;
            } else {
                ProtokollZeile(0, "Wir wollen nicht updaten.");
            }
        } else {
            ProtokollZeile(0, "Kein Update vorhanden.");
        }
    } catch (...) {
        ExceptionProtokollieren("errorfeedbackUpdaten");
    }
    return r;
}

// Offers the help page for a failed update. UpdWWWOpenB and UpdWWWOpenZ hold the build and the
// time of the last offer. True is returned only when the page was opened in this call.
bool TkvOnlineForm::OeffneUpdateSeite() {
    bool r = false;
    try {
        const common::TDateTime z = Werte->ReadDateTime("Einstellungen", "UpdWWWOpenZ", 0);
        const int b = Werte->ReadInteger("Einstellungen", "UpdWWWOpenB", 0);
        ProtokollZeile(0, "OeffneUpdateSeite");
        bool anbieten = true;
        if (EigenerBuild == b) {
            ProtokollZeile(0, "Problem immer noch mit " + std::to_string(b));
            ProtokollZeile(0, "Zuletzt gezeigt: " + DatumZeitText(z));
            // With the same build the offer comes back only after more than three days; another
            // build brings it at once.
            anbieten = ServerZeitGMT() > z + 3;
            ProtokollZeile(0, std::string("Zeigen=") + (anbieten ? "1" : "0"));
        } else {
            ProtokollZeile(0, "Zuletzt Poroblem mit:" + std::to_string(b) +
                                  " jetzt:" + std::to_string(EigenerBuild) + " => zeigen");
        }
        if (anbieten) {
            // After one "yes" the question is not repeated in this run. A "no" leaves the flag
            // clear, but the saved time still holds the next offer back.
            if (!UpdateHilfeAngenommen) {
                if (platform::messageBoxYesNo(Titel(), MeldungsText(301), true)) {
                    ProtokollZeile(0, "User wählt JA => Öffne die Webseite " + MeldungsText(302));
                    HOpenURL(MeldungsText(302));
                    r = true;
                    UpdateHilfeAngenommen = true;
                } else {
                    ProtokollZeile(0, "User will sich nicht helfen lassen.");
                }
            }
            // Saved after a "no" as well, so the three days begin with the offer and not with the
            // user's consent.
            Werte->WriteDateTime("Einstellungen", "UpdWWWOpenZ", ServerZeitGMT());
            Werte->WriteInteger("Einstellungen", "UpdWWWOpenB", EigenerBuild);
        }
        Werte->UpdateFile();
    } catch (...) {
        ExceptionProtokollieren("OeffneUpdateSeite");
    }
    ProtokollZeile(0, std::string("OeffneUpdateSeite END r=") + (r ? "1" : "0"));
    return r;
}

// Compares the builds of the card program and the client and offers a setup repair when they
// differ. True means that the repair was started; with false there was no difference, the user
// declined or an earlier attempt did not help.
bool TkvOnlineForm::SetupReparaturPruefen() {
    try {
        // The build is the part after the last dot: "6.1.204" gives "204". Text without a dot is
        // taken whole.
        auto build = [](const std::string& v) {
            const auto p = v.rfind('.');
            return p == std::string::npos ? v : v.substr(p + 1);
        };
        const std::string spiel = build(DuzoVersion), client = build(ProgrammVersion);
        if (spiel.empty() || client.empty() || spiel == client) return false;
        VersionenUngleich = true;
        BuildsVerschieden = true;
        ProtokollZeile(0, "Jassprogramm " + spiel + " jedoch kvOnline " + client);
        // The key is spelled with a leading blank here, at the writing and at the deletion; all of
        // them have to match.
        const std::string alt = Werte->ReadString("SetupRepair", " Builds", "");
        ProtokollZeile(0, "Letzter Setupversuch : " + alt);
        // The pair, for example "204-203", names the exact state for which a setup was tried. If
        // it is found again, that setup did not remove the difference, and the user is not asked a
        // second time.
        const std::string paar = spiel + "-" + client;
        ProtokollZeile(0, "Jetzt                : " + paar);
        if (paar != alt) {
            SetupFrageGestellt = true;
            if (platform::messageBoxYesNo(Titel(), MeldungsText(350), true)) {
                ProtokollZeile(0, "User wählt JA");
                // Saved and flushed before Duzo is told to start the setup, so the next start can
                // recognise the attempt.
                Werte->WriteString("SetupRepair", " Builds", paar);
                Werte->UpdateFile();
                F.Minimieren();
                SendeAnDuzo(249, "SetupRepair");
                return true;
            }
            ProtokollZeile(0, "User wählt NEIN");
        } else {
            ProtokollZeile(0, "Setup bereits versucht - fehlgeschlagen");
        }
        // Reached after a "no" or a failed attempt. With the entry gone, a later check may offer
        // the repair again.
        Werte->DeleteKey("SetupRepair", " Builds");
        Werte->UpdateFile();
        // Whoever has just answered the question already knows about the difference; the warning
        // is for the case in which no question was asked in this run.
        if (!SetupFrageGestellt) platform::messageBoxWarning(Titel(), MeldungsText(303));
        if (UpdateSeiteGezeigt) {
            ProtokollZeile(0, "Update-Webseite wurde bereits gezeigt - nicht erneut anzeigen.");
        } else {
            ProtokollZeile(0, "Öffne die Webseite " + MeldungsText(302));
            HOpenURL(MeldungsText(302));
            UpdateSeiteGezeigt = true;
        }
    } catch (...) {
    }
    return false;
}

// ---------------------------------------------------------------- ranking lists from the web

namespace {
// The 16 game types with a ranking list. SucheNachDatei and LadeWebRangliste count n from 1 to 16
// and read entry n - 1, so a change in length must be carried through to the limits in both.
constexpr int kRanglistenSpielarten[16] = {1, 26, 2, 4, 6, 9, 10, 29, 15, 31, 32, 33, 34, 35, 37, 45};

// True if the third of the file's times falls on the day of heute; the whole part of a TDateTime
// is the day. If the times cannot be read, the file counts as outdated.
bool VonHeute(const std::string& datei, common::TDateTime heute) {
    common::TDateTime e = 0, z = 0, g = 0;
    return DateiZeitenLesen(datei, e, z, g) && std::floor(g) == std::floor(heute);
}
}  // namespace

std::string TkvOnlineForm::TurnierDateiPfad(int spielTyp) {
    // Each list exists twice: here as KV26.txt, for example, and in the top folder as vov26.txt.
    // The methods below keep both in step.
    return DatenOrdner() + "tempFiles/KV" + std::to_string(spielTyp) + ".txt";
}

// Asks other players for the four general pages and then starts the search for the 16 lists.
// Requests are only sent here; the files arrive later.
void TkvOnlineForm::LadeRanglistenVonSpielern(bool erzwingen) {
    std::string fortschritt = erzwingen ? "" : "A";
    int quelle = -2;
    try {
        const common::TDateTime jetzt = ServerZeitGMT();
        // 0.0625 days are an hour and a half. Within that time a call does nothing unless it is
        // forced.
        if (!erzwingen && std::fabs(RanglistenZeit - jetzt) <= 0.0625) return;
        ProtokollZeile(0, "LadeRanglistenVonSpielern - bitteladen = true");
        // Also serves LadeRanglistenAusWeb, which does not go to the web as long as this time is
        // still 0.
        RanglistenZeit = jetzt;
        ProtokollZeile(0, "Lade Ranglisten - Onlinenetz");
        fortschritt = "B";
        const std::string ordner = DatenOrdner();
        for (int nr : {195, 311, 312, 319}) {
            // The step text records the page as 1 to 4 and adds C once it really has to be
            // requested. Together with the last source it shows in the error log where things
            // stopped.
            fortschritt += std::to_string(nr == 195 ? 1 : nr == 311 ? 2 : nr == 312 ? 3 : 4);
            const std::string datei = nr == 319   ? WasIstNeuPfad()
                                      : nr == 312 ? ordner + "top/rang.htm"
                                                  : ordner + "top/" + UrlDateiName(MeldungsText(nr));
            std::error_code ec;
            if (datei.size() <= ordner.size() || (fs::exists(datei, ec) && VonHeute(datei, jetzt))) continue;
            fortschritt += "C";
            // The source is chosen anew for each file, so the requests can spread over several
            // players. With -1 the file is left out and remains for the web.
            quelle = RanglistenQuelleWaehlen();
            // The request names the file relative to the data folder and with backslashes, for
            // example "top\\rang.htm". The length test above makes sure that something is left
            // after the folder.
            std::string relativ = datei.substr(ordner.size());
            std::replace(relativ.begin(), relativ.end(), '/', '\\');
            if (quelle >= 0) DateiAnfordern(relativ, quelle);
        }
        fortschritt += "D";
        // Starts the chain with list 1; SucheNachDatei posts the same number 70 again with the
        // next n.
        ProzedurPosten(70, 1);
        fortschritt += "E";
    } catch (...) {
        ExceptionProtokollieren("Lade Ranglisten Netz s=" + fortschritt + " hs=" + std::to_string(quelle));
    }
}

// Picks a random player as a source and returns the slot, or -1 if nobody qualifies. Both passes
// need a live connection, edition number 1, a ping below 1000 and more than 300 seconds online.
// The first also wants a build not older than the own one, the status Warten and at most two hours
// online.
int TkvOnlineForm::RanglistenQuelleWaehlen() {
    if (!Netz || !Netz->EigeneNummerGueltig()) return -1;
    static std::mt19937 zufall{std::random_device{}()};
    const common::TDateTime jetzt = ServerZeitGMT();
    for (int pass = 1; pass <= 2; ++pass) {
        std::vector<int> kandidaten;
        for (int i = 0; i < peer::kSlots; ++i) {
            const auto& sp = Netz->Spielerinnen[static_cast<std::size_t>(i)];
            // The difference is in days, and 86400 makes seconds of it. An unset start gives 0 and
            // thus fails the 300-second limit.
            const double sekunden = sp.VerbundenSeit > 0 ? (jetzt - sp.VerbundenSeit) * 86400.0 : 0;
            if (i == Netz->EigeneNummer || !Netz->SlotVerbunden(i) || sp.EditionsNummer != 1 ||
                sp.Build < (pass == 1 ? EigenerBuild : 0) || Netz->ZPing(i) >= 1000 || sekunden <= 300)
                continue;
            // A player who has been connected for three hours, 10800 seconds, is left out here but
            // can still be taken in the second pass.
            if (pass == 1 && (sp.Status != peer::TStatus::Warten || sekunden > 7200)) continue;
            kandidaten.push_back(i);
        }
        if (!kandidaten.empty())
            return kandidaten[std::uniform_int_distribution<std::size_t>(0, kandidaten.size() - 1)(zufall)];
    }
    return -1;
}

// Handles one list and then posts the next one, so the work is split into small steps and the
// window stays usable. A copy from today in either folder is brought to the other; only if there
// is none is a player asked.
void TkvOnlineForm::SucheNachDatei(int n) {
    if (n < 1 || n > 16) return;
    try {
        const int t = kRanglistenSpielarten[n - 1];
        const std::string name = "vov" + std::to_string(t) + ".txt";
        const std::string top = DatenOrdner() + "top/" + name;
        const common::TDateTime heute = ServerZeitGMT();
        std::error_code ec;
        fs::create_directories(DatenOrdner() + "top", ec);
        // First choice: today's copy in the ranking folder is passed on to the top folder.
        // DateiKopierenWennAnders is used so that equal files need no writing.
        if (VonHeute(TurnierDateiPfad(t), heute)) {
            ProtokollZeile(0, "Ranglistenfile " + std::to_string(t) + " in den top-Ordner kopieren");
            if (DateiKopierenWennAnders(TurnierDateiPfad(t), top))
                ProtokollZeile(0, "OK");
            else
                ProtokollZeile(0,
                               "... kann nicht nach " + DatenOrdner() + "top\\" + name + " kopiert werden.");
        } else {
            common::TDateTime e = 0, z = 0, g = 0;
            // This looks at the first of the file's times, not at the third as VonHeute does, so a
            // file can pass here although VonHeute would call it outdated.
            if (fs::exists(top, ec) && DateiZeitenLesen(top, e, z, g) && std::floor(e) == std::floor(heute)) {
                fs::create_directories(DatenOrdner() + "tempFiles", ec);
                if (fs::copy_file(top, TurnierDateiPfad(t), fs::copy_options::overwrite_existing, ec))
                    ProtokollZeile(0, "Rangliste " + std::to_string(t) + " in den Ranglistenordner kopiert.");
            } else {
                const int quelle = RanglistenQuelleWaehlen();
                // The answer is not waited for; the chain moves on whether or not a player was
                // found.
                if (quelle >= 0) DateiAnfordern("top\\" + name, quelle);
            }
        }
        // What the peers leave missing comes from the web once the chain is through.
        ProzedurPosten(n < 16 ? 70 : 40, n < 16 ? n + 1 : 0);
    } catch (...) {
        ExceptionProtokollieren("SucheNachDatei nr=" + std::to_string(n));
    }
}

// Loads the four general pages from the web, then starts the chain for the single lists. The
// checks before it keep an order: the players' copies come first, then one attempt per run, and
// not during a game.
void TkvOnlineForm::LadeRanglistenAusWeb() {
    try {
        ProtokollZeile(0, "LadeRanglistenAusWeb");
        // The copies of other players come first (kvonline/peer, DateiAnfordern); the ranking menu marks the
        // attempt.
        if (RanglistenZeit == 0) {
            ProtokollZeile(0, "zuerst via Onlinenetz versuchen => raus");
            return;
        }
        if (RanglistenWebGeladen) {
            ProtokollZeile(0, "...bereits geladen");
            return;
        }
        if (NichtImWarten()) {
            ProtokollZeile(0, "Wir sind nicht im Warten => Kein WebDownload der Ranglisten");
            // Remembers the postponed download. RanglistenWebGeladen stays clear, so a later call
            // can still carry it out.
            LadeRanglistenAusWebFlag = true;
            return;
        }
        LadeRanglistenAusWebFlag = false;
        // Set before the first download, so a failure does not lead to another attempt in this
        // run.
        RanglistenWebGeladen = true;
        // LadeWebRangliste counts its failures here across the whole chain, so the count must be
        // cleared before the chain starts.
        WebRanglistenFehler = 0;
        ProtokollZeile(0, "Lade Ranglisten Web");
        std::error_code ec;
        fs::create_directories(DatenOrdner() + "top", ec);
        const common::TDateTime heute = ServerZeitGMT();
        for (int nr : {195, 311, 312, 319}) {
            const std::string adresse = MeldungsText(nr);
            const std::string datei = nr == 319   ? WasIstNeuPfad()
                                      : nr == 312 ? DatenOrdner() + "top/rang.htm"
                                                  : DatenOrdner() + "top/" + UrlDateiName(adresse);
            ProtokollZeile(0, "Prüfe " + datei);
            // Pages that a player has already delivered today are not loaded again.
            if (fs::exists(datei, ec) && VonHeute(datei, heute)) continue;
            ProtokollZeile(0, "Lade " + datei);
            std::string fehler;
            if (!UrlDateiName(adresse).empty() && HttpDateiLaden(httpget, adresse, datei, fehler)) {
                ProtokollZeile(0, adresse + " geladen.");
                // Written only after a successful download, so the note on the origin does not end
                // up at a file that came another way.
                HerkunftSchreiben(datei);
            } else {
                ProtokollZeile(0, adresse + " Fehler beim Laden " + fehler);
            }
        }
        // Starts the chain with list 1; LadeWebRangliste posts 39 again with the following number.
        ProzedurPosten(39, 1);
    } catch (...) {
        ExceptionProtokollieren("Lade Ranglisten WWW");
    }
}

// True only if the client is online, has a valid number and its status is something other than
// Warten. Offline or without a number the answer is false, so such a state does not hold the
// downloads back.
bool TkvOnlineForm::NichtImWarten() {
    return ClientZustand() == TState::Online && Netz && Netz->EigeneNummerGueltig() &&
           Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)].Status != peer::TStatus::Warten;
}

// One link of the web chain: list n is copied from the top folder or loaded, then n + 1 is posted.
// If the client is no longer online or the player leaves the status Warten, nothing is posted and
// the chain ends there.
void TkvOnlineForm::LadeWebRangliste(int n) {
    if (n < 1 || n > 16 || ClientZustand() != TState::Online) return;
    try {
        if (NichtImWarten()) {
            ProtokollZeile(0, "Wir sind nicht im Warten => Kein WebDownload der Ranglisten");
            return;
        }
        const int t = kRanglistenSpielarten[n - 1];
        const std::string top = DatenOrdner() + "top/vov" + std::to_string(t) + ".txt";
        const std::string ziel = TurnierDateiPfad(t);
        const common::TDateTime heute = ServerZeitGMT();
        std::error_code ec;
        fs::create_directories(DatenOrdner() + "tempFiles", ec);
        bool kopiert = false;
        // The order of the conditions matters: a copy is made only when the ranking copy is old
        // and the top copy is from today. This saves the download for lists that players have
        // delivered.
        if (!VonHeute(ziel, heute) && fs::exists(top, ec) && VonHeute(top, heute) &&
            fs::copy_file(top, ziel, fs::copy_options::overwrite_existing, ec)) {
            ProtokollZeile(0, "vov" + std::to_string(t) + ".txt in den Ranglistenordner kopiert.");
            kopiert = true;
        }
        if (!VonHeute(ziel, heute)) {
            ProtokollZeile(0, "Lade Rangliste " + std::to_string(t));
            const std::string adresse = MeldungsText(194) + std::to_string(t) + ".txt";
            std::string fehler;
            // The list lands in the scratch file first: a broken download leaves both copies as they were.
            const std::string temp = Netz->TempDateiPfad();
            // The && chain stops at the first failure: nothing is copied without a complete
            // download, and the ranking copy is replaced only after the top copy.
            if (HttpDateiLaden(httpget, adresse, temp, fehler) &&
                fs::copy_file(temp, top, fs::copy_options::overwrite_existing, ec) &&
                fs::copy_file(temp, ziel, fs::copy_options::overwrite_existing, ec)) {
                HerkunftSchreiben(top);
                ProtokollZeile(0, adresse + " geladen.");
                ProtokollZeile(0, "Ranglistenfile " + std::to_string(t) + " erstellt.");
            } else {
                ++WebRanglistenFehler;
                ProtokollZeile(0, adresse + " nicht geladen. Fehler " + fehler);
            }
        } else if (!kopiert) {
            ProtokollZeile(0, "Ranglistenfile " + std::to_string(t) + " bereits vorhanden => top");
            // Reached when the ranking copy was from today from the start; the top folder then
            // takes over its content.
            DateiKopierenWennAnders(ziel, top);
        }
        // Up to three failures are tolerated, in a row or not. The fourth ends the chain, so an
        // unreachable server is not asked for all 16 lists.
        if (n < 16 && WebRanglistenFehler <= 3) ProzedurPosten(39, n + 1);
    } catch (...) {
        ExceptionProtokollieren("LadeWebRangliste");
    }
}

// ---------------------------------------------------------------- update approval

std::string TkvOnlineForm::NetUpdateDateiName() {
    return DatenOrdner() + "netupdate/kv" + TrennzeichenEntfernen(DuzoVersion) + ".upd";
}

// Looks up the approval of an update package and returns the stored text, or an empty one if there
// is no entry, no such file or an error occurs.
std::string TkvOnlineForm::NetUpdateFreigabe(const std::string& paket) {
    std::string r;
    try {
        std::error_code ec;
        if (paket.empty() || !fs::is_regular_file(paket, ec)) return r;
        // The approvals lie beside the package in a file whose last character is replaced by an
        // underscore: kv61.upd belongs to kv61.up_.
        common::TMeinIniFile freigabe(paket.substr(0, paket.size() - 1) + "_", WerteDienste);
        // The section comes from the path in upper case, the key from the content. An entry
        // therefore holds for this place and this content; if the package changes, its key is no
        // longer found and the result is empty.
        const std::string sektion = common::MD5VonText(common::GrossText(paket));
        const std::string key = common::MD5VonDatei(paket);
        r = freigabe.ReadString(sektion, key, "");
        // With AdminFlagge[1] the user may create the missing entry. This call still returns the
        // empty text; the "Y" is found on the next one.
        if (r.empty() && AdminFlagge[1] &&
            platform::messageBoxYesNo(Titel(), "Update-Datei " + paket + " erstellen?", false)) {
            freigabe.WriteString(sektion, key, "Y");
            freigabe.UpdateFile();
        }
    } catch (...) {
    }
    return r;
}

// ---------------------------------------------------------------- small windows

void TkvOnlineForm::DownloadFortschrittZeigen(int erhalten, int erwartet) {
    // An expected size of 0 or 1 gives no meaningful percentage and is ignored.
    if (erwartet <= 1) return;
    if (!F.IstFormOffen("dateidownloadform")) {
        // The first report only opens the window; its numbers are not displayed, and the bar moves
        // with the following ones.
        F.DownloadFensterOeffnen();
        return;
    }
    F.DownloadFortschritt(DownloadProzent(erhalten, erwartet));
    if (erhalten == erwartet) F.DownloadFensterSchliessen();
}

// Supplies the ticks for the delete dialog from the last choice. A key that is not stored yet
// counts as ticked. Without Werte the defaults of TLoeschWahl apply.
TLoeschWahl TkvOnlineForm::LoeschenStartwerte() {
    TLoeschWahl w;
    if (!Werte) return w;
    w.Bilder = Werte->ReadBool("Wartung", "Bilder", true);
    w.Meldungen = Werte->ReadBool("Wartung", "Meldungen", true);
    w.Dateien = Werte->ReadBool("Wartung", "Dateien", true);
    w.Tisch = Werte->ReadBool("Wartung", "Tisch", true);
    return w;
}

void TkvOnlineForm::LoeschenAusfuehren(const TLoeschWahl& wahl) {
    if (wahl.Bilder) BilderLoeschen();
    if (wahl.Meldungen) MeldungenLoeschen();
    if (wahl.Dateien) EmpfangeneDateienLoeschen();
    if (wahl.Tisch) ChatDateienLoeschen();
}

// Saves the ticks for the next opening of the dialog. Section and keys must match those in
// LoeschenStartwerte. Nothing is deleted here; that is the task of LoeschenAusfuehren.
void TkvOnlineForm::LoeschenSchliessen(const TLoeschWahl& wahl) {
    try {
        Werte->WriteBool("Wartung", "Bilder", wahl.Bilder);
        Werte->WriteBool("Wartung", "Meldungen", wahl.Meldungen);
        Werte->WriteBool("Wartung", "Dateien", wahl.Dateien);
        Werte->WriteBool("Wartung", "Tisch", wahl.Tisch);
        Werte->UpdateFile();
    } catch (...) {
        ExceptionProtokollieren("loeschenForm");
    }
}

void TkvOnlineForm::ChatDateienLoeschen() {
    common::AlteDateienWeg(DatenOrdner() + "tempFiles/Chats", "*.txt", 0, true, false);
}

void TkvOnlineForm::MeldungenLoeschen() {
    // The message store is flushed and reopened by the community (kvonline/community, MeldungenIniOeffnen).
    for (const char* o : {"Daten/Meldungen", "Daten/Meldungen/alle", "Daten/Meldungen/nichtgesendet"})
        common::AlteDateienWeg(DatenOrdner() + o, "*.txt", 0, true, false);
}

void TkvOnlineForm::BilderLoeschen() {
    common::AlteDateienWeg(DatenOrdner() + "Daten/Bilder", "*.jpg", 0, true, false);
    std::error_code ec;
    // The list of pictures is a text file and not covered by the mask "*.jpg", so it is removed
    // separately. If it does not exist, that is no error.
    fs::remove(DatenOrdner() + "Daten/Bilder/bilder.txt", ec);
}

void TkvOnlineForm::EmpfangeneDateienLoeschen() {
    try {
        const std::string rec = DatenOrdner() + "p2p/rec/";
        // Needed for the removal of the subfolders below: fs::remove takes a folder only when it
        // is empty, so one that still holds files stays, and the error lands in ec instead of
        // ending the method.
        std::error_code ec;
        // The folder is checked before the broad deletion with the mask "*.*"; if it is refused,
        // nothing at all is touched.
        if (!ShellZielErlaubt(rec, DatenOrdner())) return;
        common::AlteDateienWeg(rec, "*.*", 0, true, true);
        // Sender folders holding only links are the peer mesh's (kvonline/peer, P2PPruefeObDateiOrdnerLeer).
        for (const char* o : {"AlleDateien", "neu", "GesendetVon"}) fs::remove(rec + o, ec);
    } catch (...) {
        ExceptionProtokollieren("AlleDateienlschen1Click");
    }
}

}  // namespace kvonline::shell
