/*
 * Turns a round into text records and appends them to files below the data folder. The record and
 * entry functions only build strings, and the file name functions only give relative paths; the
 * three public append functions join folder and name and pass the finished text to one helper.
 * Text stays UTF-8 with CR LF line ends until that helper converts it for the disk, so callers
 * must not convert it beforehand.
 */
#include "duzo/shell/kartensatz.h"

#include <algorithm>
#include <fstream>

#include "common/ansitext.h"
#include "duzo/engine/tisch.h"
#include "duzo/shell/shelldienste.h"

namespace duzo::shell {

namespace {

std::string Zahl(int n) {
    return std::to_string(n);
}

// Sorts by searching: for each suit 0 to 3 and each rank from 8 down to 0 the whole hand is
// scanned for that card. The order in the hand therefore doesn't matter, and an empty hand gives
// an empty text.
std::string Hand(const Feld<TKarte, 1, 9>& hand) {
    std::string text;
    for (int farbe = 0; farbe <= 3; ++farbe)
        for (int wert = 8; wert >= 0; --wert)
            for (const TKarte& k : hand)
                if (k.Farbe == farbe && k.Wert == wert) {
                    if (!text.empty()) text += ", ";
                    text += std::string(FarbName[farbe]) + " " + WertName[wert];
                }
    return text;
}

}  // namespace

std::string KartenSatz(const TSpielSituation& s, const TKartenSatzKopf& k) {
    const std::string nl = "\r\n";
    std::string t = "BEGIN 1" + nl;
    t += "M=" + Zahl(k.Modus) + " " + SpielartName(k.Modus) + nl;
    // A trump value from FarbenAnzahl upwards has no entry in FarbName; it leaves the field empty,
    // as in "Tr= G=2".
    const char* trumpf = s.Trumpf < FarbenAnzahl ? FarbName[s.Trumpf] : "";
    t += std::string("Tr=") + trumpf + " G=" + Zahl(s.Geber) + " WT=" + Zahl(s.TrumpfMacher) + nl;
    t += "I=" + Zahl(k.Netz ? 1 : 0) + " C=" + Zahl(k.CoiffeurForm);
    if (k.Coiffeur) {
        t += std::string(" T=") + TrumpfName(k.CoiffeurModus) + " F=" + Zahl(k.CoiffeurReihe) +
             " P=" + Zahl(k.CoiffeurSchritt);
        // The next two fields depend on the Coiffeur mode, so a reader of the line can't count on
        // a fixed number of fields. A 3x3 adds D1 to D3 from the array's places 0 to 2.
        if (k.CoiffeurModus == Riesenslalom)
            t += " A=" + Zahl(k.RiesenslalomWechsel) + " B=" + TrumpfName(k.RiesenslalomModus);
        if (k.CoiffeurModus == DreiMalDrei)
            for (int i = 0; i < 3; ++i) t += " D" + Zahl(i + 1) + "=" + TrumpfName(k.DreiMalDrei[i]);
    }
    t += nl;
    t += "Runde " + Zahl(k.Runde) + " " + k.Datum + ", " + k.Zeit + nl;
    t += k.Verteilung + nl;
    for (int sitz = 1; sitz <= 4; ++sitz) {
        // Twelve characters as the file has them (one byte each in its code page), not UTF-8 bytes.
        std::string name = common::Utf8ZuAnsi(k.Namen[sitz]).substr(0, 12);
        // Pads short names so that the colons line up: "Anna" gets eight blanks.
        name.resize(12, ' ');
        // The name goes back to UTF-8 because the whole record is converted once more when it is
        // appended; left as it is, an umlaut would be converted twice.
        t += common::AnsiZuUtf8(name) + " : " + Hand(s.Hand[sitz]) + nl;
    }
    t += "V: " + Zahl(s.Geber) + " " + Zahl(s.TrumpfMacher) + " ";
    // The trick number can pass 9 once the last trick is filed, while the record has room for nine
    // tricks.
    const int bis = std::min(s.StichNr, 9);
    for (int n = 1; n <= bis; ++n) {
        // Finished tricks come from Stiche, the running one from AktStich. With StichNr 5, tricks
        // 1 to 4 are read from the array and 5 from AktStich; with StichNr 10 all nine come from
        // the array.
        const TStich& st = n < s.StichNr ? s.Stiche[n] : s.AktStich;
        t += Zahl(st.Ausspieler) + " ";
        for (int sitz = 1; sitz <= 4; ++sitz) {
            const TKarte& c = st.Karten[sitz];
            // Cards stand in seat order, not in the order played; the leader in front tells who
            // began. In a trick led by seat 3 where only seats 3 and 4 have played, cards 7 and 12
            // give "3 - - 7 12 ". A full trick shows all four cards whatever their flags say.
            t += c.Gespielt || st.Anzahl == 4 ? Zahl(KartenIndex(c)) + " " : std::string("- ");
        }
        // Only a full trick has a winner, so a running one ends without this number.
        if (st.Anzahl == 4) t += Zahl(st.Gewinner) + " ";
    }
    t += nl;
    // Four hands of nine make 36 cards; any other count marks a round that was not played out, and
    // this line tells where it stood.
    if (s.KartenGespielt != 36)
        t += "Angeg=" + Zahl(s.KartenGespielt) + " Snr=" + Zahl(s.StichNr) +
             " Tisch.Aus=" + Zahl(s.AktStich.Ausspieler) + nl;
    return t + "END" + nl + nl;
}

std::string MeldungsDateiName(int jahr, int monat) {
    return "kmeldungen/meldungen" + Zahl(jahr) + Zahl(monat) + ".txt";
}

std::string MeldungsEintrag(const std::string& kartenSatz, const std::string& text) {
    return kartenSatz + "\r\nMeldung=" + text + "\r\n\r\n";
}

namespace {

// An error while making the folder is not reported by itself: if the folder is really missing,
// opening the file fails and the stream's state gives false.
bool Anhaengen(const std::filesystem::path& datei, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(datei.parent_path(), ec);
    // Binary mode keeps the CR LF already in the text as it is, and append mode leaves earlier
    // records alone.
    std::ofstream aus(datei, std::ios::binary | std::ios::app);
    aus << common::Utf8ZuAnsi(text);
    // Without the flush a full disk might show only when the stream closes, after the result has
    // been given.
    aus.flush();
    return static_cast<bool>(aus);
}

}  // namespace

std::string KartenDateiName(int jahr, int monat, int tag) {
    return "schieber/karten" + Zahl(jahr) + "_" + Zahl(monat) + "_" + Zahl(tag) + ".txt";
}

bool KartenSatzAnhaengen(const std::string& datenVerzeichnis, int jahr, int monat, int tag,
                         const std::string& kartenSatz) {
    // A failed append costs this record alone: the day's earlier records stay.
    return Anhaengen(std::filesystem::path(datenVerzeichnis) / KartenDateiName(jahr, monat, tag), kartenSatz);
}

bool MeldungAnhaengen(const std::string& datenVerzeichnis, int jahr, int monat, const std::string& eintrag) {
    return Anhaengen(std::filesystem::path(datenVerzeichnis) / MeldungsDateiName(jahr, monat), eintrag);
}

std::string CoiffeurDenkDateiName(int jahr, int monat, int tag) {
    return "schieber/codenk" + Zahl(jahr) + "_" + Zahl(monat) + "_" + Zahl(tag) + ".txt";
}

std::string CoiffeurDenkEintrag(const std::string& datum, const std::string& zeit,
                                const std::string& verteilung, const std::string& denk) {
    // The players end their lines with a bare line feed; the file's lines end with CR LF.
    std::string text;
    for (std::size_t i = 0; i < denk.size(); ++i) {
        // Adds a CR only where none stands before the line feed: "a\nb\r\n" becomes "a\r\nb\r\n".
        // The test for i == 0 comes first, so the character before the start is never read.
        if (denk[i] == '\n' && (i == 0 || denk[i - 1] != '\r')) text += '\r';
        text += denk[i];
    }
    return "BEGIN\r\nT=" + datum + ", " + zeit + "\r\n" + verteilung + "\r\n" + text + "\r\nEND\r\n";
}

bool CoiffeurDenkAnhaengen(const std::string& datenVerzeichnis, int jahr, int monat, int tag,
                           const std::string& eintrag) {
    return Anhaengen(std::filesystem::path(datenVerzeichnis) / CoiffeurDenkDateiName(jahr, monat, tag),
                     eintrag);
}

}  // namespace duzo::shell
