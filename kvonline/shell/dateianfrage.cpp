// Files of the data folder passed between the players of a room (ranking lists and pages), so that
// not every client fetches them from the web server: a client asks one peer with the MD5 and the
// times of its own copy ("GETFILE"); the peer answers only with a copy it received intact itself
// and that is newer ("FILE", then "SETFILEDATE", routed). A copy is served only with its origin
// record "tempFiles/<name>DN", the MD5 it had when it arrived.
//
// Nothing a peer sends chooses a path by itself: a received file is stored only under a path this
// client asked that player for in this run, and only inside the data folder.

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "common/ansitext.h"
#include "common/dateiersetzen.h"
#include "common/md5.h"
#include "common/texte.h"
#include "kvonline/peer/felder.h"
#include "kvonline/shell/kleinedienste.h"
#include "kvonline/shell/kvonlineform.h"

namespace kvonline::shell {

namespace fs = std::filesystem;

namespace {

// A path below the data folder as the peers write it ("top\vov1.txt"): not absolute, no drive,
// no empty, "." or ".." segment. The path on the disk, or empty when it is not one.
std::string RelativerPfad(const std::string& pfad) {
    // A colon would allow a drive letter or an NTFS stream name, and a NUL would cut the path
    // short in system calls that take C strings.
    if (pfad.empty() || pfad.find(':') != std::string::npos || pfad.find('\0') != std::string::npos)
        return {};
    std::string disk;
    std::size_t a = 0;
    for (;;) {
        const std::size_t e = pfad.find_first_of("\\/", a);
        const std::string teil = pfad.substr(a, e == std::string::npos ? std::string::npos : e - a);
        // An empty segment comes from a leading, doubled or trailing separator, so "\top" and
        // "top\" are both refused. "top\vov1.txt" passes as "top" and "vov1.txt" and returns
        // "top/vov1.txt"; with one separator on disk, both spellings give the same key in
        // AngeforderteDateien.
        if (teil.empty() || teil == "." || teil == "..") return {};
        disk += (disk.empty() ? "" : "/") + teil;
        if (e == std::string::npos) return disk;
        a = e + 1;
    }
}

std::string ZeitTextFuerDraht(common::TDateTime t) {
    char puffer[40];
    // The decimal sign follows the C locale, which is why FloatAusText accepts a comma as well as
    // a point.
    std::snprintf(puffer, sizeof puffer, "%.10f", t);
    return puffer;
}

// A decimal number written with "." or ","; a broken one reads as the synchronised time, so that
// it never makes a file look newer.
common::TDateTime FloatAusText(const std::string& text, common::TDateTime fehler) {
    std::string t(common::Getrimmt(text));
    // A client without a copy sends empty time fields; as 0 they make an existing file count as
    // newer.
    if (t.empty()) return 0;
    for (char& c : t)
        if (c == ',') c = '.';
    double wert = 0;
    // from_chars does not accept a leading plus sign, so it is stepped over.
    const char* anfang = t.data() + (t[0] == '+' ? 1 : 0);
    const auto [ende, ec] = std::from_chars(anfang, t.data() + t.size(), wert);
    // The number must use up the whole text: "1.234,5" has become "1.234.5", stops at the second
    // point and yields fehler.
    return ec == std::errc() && ende == t.data() + t.size() ? wert : fehler;
}

}  // namespace

// Records the MD5 of a stored file so that SendeDieDateiAn can later tell whether it is unchanged.
// The key is the bare file name: files of the same name in different folders share one record, and
// the last one written counts.
void TkvOnlineForm::HerkunftSchreiben(const std::string& datei) {
    const std::string md5 = common::MD5VonDatei(datei);
    if (md5.empty()) return;
    std::error_code ec;
    fs::create_directories(DatenOrdner() + "tempFiles", ec);
    common::DateiSicherErsetzen(DatenOrdner() + "tempFiles/" + fs::path(datei).filename().string() + "DN",
                                md5 + "\r\n");
}

// Asks the player in the slot for a file, describing the client's own copy by its MD5 and three
// times. schritt only tells the exception log how far the call got.
void TkvOnlineForm::DateiAnfordern(const std::string& pfad, int slot) {
    int schritt = 1;
    try {
        if (!Netz || !peer::TPeerNetz::IstGueltigeNummer(slot) || !Netz->SlotVerbunden(slot)) return;
        const std::string disk = RelativerPfad(pfad);
        if (disk.empty()) return;
        const std::string datei = DatenOrdner() + disk;
        std::string text = "GETFILE&" + pfad + "&";
        schritt = 2;
        std::error_code ec;
        if (fs::exists(datei, ec)) {
            common::TDateTime e = 0, z = 0, g = 0;
            DateiZeitenLesen(datei, e, z, g);
            text += common::MD5VonDatei(datei) + "&" + ZeitTextFuerDraht(e) + "&" + ZeitTextFuerDraht(z) +
                    "&" + ZeitTextFuerDraht(g) + "&";
        } else {
            // Four empty fields stand for the MD5 and the three times, so the request has the same
            // number of fields with or without a local copy.
            text += "&&&&";
        }
        schritt = 3;
        // Entered before sending, because DateiSpeichern accepts a file only from the player noted
        // here. Asking another player for the same path replaces the name, and a late answer from
        // the first is then refused.
        AngeforderteDateien[disk] = Netz->Spielerinnen[static_cast<std::size_t>(slot)].Name;
        Netz->SendeBefehlAn(98, slot, text);
    } catch (...) {
        ExceptionProtokollieren("GetFile s=" + std::to_string(schritt) + " v=" + std::to_string(slot));
    }
}

// Hands each routed word to its handler. FILE is converted to the system code page first because
// its path length and byte count refer to that form; FileDatumSetzen does this conversion itself.
// One DEBUG DATA is accepted per request: erase uses up the entry, and a second packet reaches the
// branch that only logs it.
void TkvOnlineForm::DateiWort(const std::string& von, const std::string& wort, const std::string& rest) {
    if (wort == "GETFILE")
        SendeDieDateiAn(von, rest);
    else if (wort == "FILE")
        DateiSpeichern(von, common::Utf8ZuAnsi(rest));
    else if (wort == "SETFILEDATE")
        FileDatumSetzen(rest);
    else if (wort == "GFILE")
        CSendeDieDatei(von, rest.substr(0, rest.find('&')));
    else if (wort == "Sende DEBUG")
        DebugSenden(von);
    else if (wort == "DEBUG DATA" && DebugAngefragt.erase(von) > 0)
        DebugDatenblattSchreiben(von, rest);
    else if (wort == "DEBUG DATA")
        ProtokollZeile(101, "DEBUG DATA von " + von + " nicht angefragt");
}

void TkvOnlineForm::DebugAnfordern(const std::string& spieler) {
    if (!Netz || !Netz->EigeneNummerGueltig() || spieler.empty()) return;
    // Noted before the request goes out, so that DateiWort recognises the answer. Asking twice
    // before an answer arrives still admits just one.
    DebugAngefragt.insert(spieler);
    const std::string& ich = Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)].Name;
    Netz->Routen.SendeDatenPaketAn(ich, spieler, "Sende DEBUG", true, false);
}

void TkvOnlineForm::DebugSenden(const std::string& administrator) {
    if (!Netz || !Netz->EigeneNummerGueltig()) return;
    const std::string& ich = Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)].Name;
    Netz->Routen.SendeDatenPaketAn(ich, administrator, "DEBUG DATA&" + DebugSpeicher, true, false);
}

// Answers a GETFILE. The fields are read in the order DateiAnfordern wrote them: path, MD5, then
// three times, of which only the last is compared. A request that cannot be met gets no reply.
void TkvOnlineForm::SendeDieDateiAn(const std::string& anfrager, const std::string& daten) {
    try {
        std::string rest = daten;
        const std::string pfad = peer::NaechstesFeld(rest);
        const std::string disk = RelativerPfad(pfad);
        if (disk.empty()) return;
        const std::string datei = DatenOrdner() + disk;
        const auto herkunft =
            common::DateiLesen(DatenOrdner() + "tempFiles/" + fs::path(disk).filename().string() + "DN");
        std::error_code ec;
        if (!fs::is_regular_file(datei, ec) || !herkunft) return;
        // The record holds the sum followed by CR LF, so only its first line is compared.
        const std::string aufgezeichnet(
            common::Getrimmt(herkunft->substr(0, herkunft->find_first_of("\r\n"))));
        const std::string seinMD5 = peer::NaechstesFeld(rest);
        peer::NaechstesFeld(rest);
        peer::NaechstesFeld(rest);
        // An unreadable time becomes the current server time, which makes the asker's copy look up
        // to date and normally prevents a transfer.
        const common::TDateTime seineZeit = FloatAusText(peer::NaechstesFeld(rest), ServerZeitGMT());
        common::TDateTime e = 0, z = 0, g = 0;
        DateiZeitenLesen(datei, e, z, g);
        // The asker's content must differ, the copy here must be strictly newer, and it must still
        // match its origin record, so a file edited locally is not passed on. The MD5 of the whole
        // file is computed last, only when the cheap tests have passed.
        if (seinMD5 != aufgezeichnet && g > seineZeit && common::MD5VonDatei(datei) == aufgezeichnet)
            SendeDateiAn(anfrager, datei);
    } catch (...) {
        ExceptionProtokollieren("SendeDieDateiAn");
    }
}

void TkvOnlineForm::SendeDateiAn(const std::string& empfaenger, const std::string& datei) {
    try {
        const std::string daten = DatenOrdner();
        // The prefix is compared in upper case because Windows paths ignore case. It must match
        // before substr may cut daten.size() characters off to get the relative path.
        const bool drin = ShellZielErlaubt(datei, daten) &&
                          common::GrossText(datei).rfind(common::GrossText(daten), 0) == 0;
        std::string relativ = drin ? datei.substr(daten.size()) : datei;
        for (char& c : relativ)
            if (c == '/') c = '\\';
        if (drin) ProtokollZeile(0, "Sende Datei " + relativ + " an " + empfaenger);
        if (!Netz || !Netz->EigeneNummerGueltig() || empfaenger == EigenerName) return;
        std::error_code ec;
        if (!fs::is_regular_file(datei, ec)) {
            ProtokollZeile(0, "ERROR " + datei + " existiert nicht.");
            return;
        }
        if (!drin) {
            ProtokollZeile(0, "ERROR " + datei + " liegt nicht im Zavudorude-Ordner");
            return;
        }
        // Sum, size and content all come from this one read, so they agree even if the file
        // changes on disk meanwhile.
        const auto inhalt = common::DateiLesen(datei);
        if (!inhalt) return;
        common::TMD5 summe;
        summe.Update(inhalt->data(), inhalt->size());
        const std::string md5 = summe.HexDigest();
        common::TDateTime e = 0, z = 0, g = 0;
        DateiZeitenLesen(datei, e, z, g);
        // The length counts code page characters, not UTF-8 bytes, because the receiver converts
        // before cutting out the path: "top\vov1.txt" goes out as "12&top\vov1.txt".
        const std::string pfadTeil = std::to_string(common::AnsiLaenge(relativ)) + "&" + relativ;
        const std::string& ich = Netz->Spielerinnen[static_cast<std::size_t>(Netz->EigeneNummer)].Name;
        // The size is that of the raw bytes. AnsiZuUtf8 treats them as code page text for the
        // journey, and the receiver's Utf8ZuAnsi turns them back before counting.
        Netz->Routen.SendeDatenPaketAn(ich, empfaenger,
                                       "FILE&" + md5 + "&" + pfadTeil + "&" + std::to_string(inhalt->size()) +
                                           "&" + common::AnsiZuUtf8(*inhalt),
                                       true, false);
        // Sent after FILE, since the receiver applies the times only to a stored file with this
        // MD5.
        Netz->Routen.SendeDatenPaketAn(ich, empfaenger,
                                       "SETFILEDATE&" + md5 + "&" + pfadTeil + "&" + ZeitTextFuerDraht(e) +
                                           "&" + ZeitTextFuerDraht(z) + "&" + ZeitTextFuerDraht(g) + "&",
                                       true, false);
    } catch (...) {
        ExceptionProtokollieren("SendeDateiAn");
    }
}

namespace {

// "<MD5>&<n>&<path of n characters>&<rest>" in the system code page; false when malformed.
bool PfadKopfLesen(std::string& daten, std::string& md5, std::string& pfad) {
    std::size_t a = daten.find('&');
    if (a == std::string::npos) return false;
    md5 = daten.substr(0, a);
    const std::size_t b = daten.find('&', a + 1);
    std::int64_t n = 0;
    // b is tested first, so the subtraction cannot wrap around, and n may not reach beyond the
    // text.
    if (b == std::string::npos || !common::GanzeZahlLesen(daten.substr(a + 1, b - a - 1), n) || n <= 0 ||
        static_cast<std::size_t>(n) > daten.size() - b - 1)
        return false;
    // Cut by length, so a path may itself contain "&". For "abc&5&a.txt&rest", a is 3, b is 5, the
    // path is "a.txt", weiter is 11 and daten becomes "rest".
    pfad = daten.substr(b + 1, static_cast<std::size_t>(n));
    const std::size_t weiter = b + 1 + static_cast<std::size_t>(n);
    daten = weiter < daten.size() ? daten.substr(weiter + 1) : std::string();
    return true;
}

}  // namespace

// Stores a FILE answer in stages: header and size, matching request, temporary copy, MD5 check,
// and only then the target. A failure before the last stage leaves an existing target untouched
// and the request open, so the same player can send again.
void TkvOnlineForm::DateiSpeichern(const std::string& von, const std::string& ansi) {
    int schritt = 1;
    std::string temp, ziel;
    try {
        std::string daten = ansi, md5, pfadAnsi;
        if (!PfadKopfLesen(daten, md5, pfadAnsi)) return;
        const std::string pfad = common::AnsiZuUtf8(pfadAnsi);
        const std::size_t u = daten.find('&');
        std::int64_t groesse = -1;
        // A size larger than the bytes that arrived marks a truncated packet. Zero is allowed and
        // gives an empty file.
        if (u == std::string::npos || !common::GanzeZahlLesen(daten.substr(0, u), groesse) || groesse < 0 ||
            static_cast<std::size_t>(groesse) > daten.size() - u - 1)
            return;
        const std::string bytes = daten.substr(u + 1, static_cast<std::size_t>(groesse));
        schritt = 2;
        const std::string disk = RelativerPfad(pfad);
        const auto angefragt = AngeforderteDateien.find(disk);
        if (disk.empty() || angefragt == AngeforderteDateien.end() || angefragt->second != von) {
            ProtokollZeile(0, "Datei " + pfad + " von " + von + " nicht angefordert.");
            return;
        }
        schritt = 3;
        // The running number is saved to the ini file before the download is written, so later
        // sessions go on counting and do not reuse a temporary name.
        const int nr = Werte ? Werte->ReadInteger("Filedownload", "Nr", 0) + 1 : 1;
        if (Werte) {
            Werte->WriteInteger("Filedownload", "Nr", nr);
            Werte->UpdateFile();
        }
        std::error_code ec;
        fs::create_directories(DatenOrdner() + "tempFiles", ec);
        temp = DatenOrdner() + "tempFiles/download" + std::to_string(nr) + ".dwn";
        if (!common::DateiSicherErsetzen(temp, bytes)) return;
        schritt = 4;
        // The sum is taken from the file on disk, which covers the write as well as the transfer.
        if (common::MD5VonDatei(temp) != md5) {
            ProtokollZeile(0, "Signatur nicht korrekt.");
            return;
        }
        schritt = 5;
        ziel = DatenOrdner() + disk;
        fs::create_directories(fs::path(ziel).parent_path(), ec);
        if (!common::DateiSicherErsetzen(ziel, bytes)) return;
        ProtokollZeile(0, "Datei " + ziel + " gespeichert.");
        fs::remove(temp, ec);
        // Using up the request here means that a second FILE for the same path is refused until
        // the client asks again.
        AngeforderteDateien.erase(angefragt);
        // Comes last because it computes the MD5 from the stored target; with this record the
        // client can serve the file to others.
        HerkunftSchreiben(ziel);
    } catch (...) {
        ExceptionProtokollieren("DateiSpeichern s=" + std::to_string(schritt) + " f=" + temp + " z=" + ziel);
    }
}

// Applies the times that follow a FILE. The text is converted to the code page first, since
// PfadKopfLesen counts the path in its characters.
void TkvOnlineForm::FileDatumSetzen(const std::string& text) {
    try {
        std::string daten = common::Utf8ZuAnsi(text), md5, pfadAnsi;
        if (!PfadKopfLesen(daten, md5, pfadAnsi)) return;
        const std::string disk = RelativerPfad(common::AnsiZuUtf8(pfadAnsi));
        if (disk.empty()) return;
        const common::TDateTime jetzt = ServerZeitGMT();
        const common::TDateTime e = FloatAusText(peer::NaechstesFeld(daten), jetzt);
        const common::TDateTime z = FloatAusText(peer::NaechstesFeld(daten), jetzt);
        const common::TDateTime g = FloatAusText(peer::NaechstesFeld(daten), jetzt);
        const std::string datei = DatenOrdner() + disk;
        std::error_code ec;
        // The MD5 ties the times to the content they were sent for: if the file was refused or has
        // changed since, its own times stay.
        if (fs::is_regular_file(datei, ec) && common::MD5VonDatei(datei) == md5)
            DateiZeitenSetzen(datei, e, g, z);
    } catch (...) {
        ExceptionProtokollieren("FileDatumSetzen");
    }
}

}  // namespace kvonline::shell
