/*
 * Builds the form bodies a player's login sends to the lobby servers and takes their line-based
 * answers apart. The body functions encode their values and close with the server flag.
 * AntwortZeilen splits an answer into the lines on which the other answer functions work: limits,
 * clean-up, and reading OK or an error. The functions keep no state between calls, so each depends
 * on its arguments alone.
 */
#include "kvonline/lobby/anmeldeformate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "common/ansitext.h"
#include "common/texte.h"
#include "common/webform.h"

namespace kvonline::lobby {

namespace {

bool IstZiffer(char c) {
    return c >= '0' && c <= '9';
}

// Brings its own '&', so it must follow at least one other field.
std::string ServerFeld(bool server) {
    return server ? "&Server=1" : "&Server=0";
}

// Allows 1 to 40 ASCII letters, digits or underscores.
bool SichererSchluessel(std::string_view key) {
    return !key.empty() && key.size() <= 40 && std::all_of(key.begin(), key.end(), [](char c) {
        return IstZiffer(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    });
}

bool OhneSteuerzeichen(std::string_view text) {
    // The cast matters where char is signed: bytes from 128 up would be negative, fall below 32
    // and make every umlaut a control character.
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
}

}  // namespace

// Cuts the room name at the first "_Nr": "Jass_Nr3" gives "Jass", and a name without it comes back
// whole.
std::string HauptRaumName(const std::string& raum) {
    const auto p = raum.find("_Nr");
    return p == std::string::npos ? raum : raum.substr(0, p);
}

// Reads the number after "_Nr", 3 for "Jass_Nr3". 0 stands both for a main room and for an ending
// that is no number.
int NebenRaumNummer(const std::string& raum) {
    const auto p = raum.find("_Nr");
    int n = 0;
    if (p == std::string::npos || !common::GanzeZahlLesen(raum.substr(p + 3), n)) return 0;
    return n;
}

std::string ZeitzonenText(double offsetTage) {
    const double minuten = offsetTage * 1440;
    // The cast cuts off decimals, so 0.1 is added away from zero first; otherwise a product just
    // below 60 would become 59. An offset of -0.0625 days gives -90.1 and the text "-90"; zero
    // gives "+0".
    const long long m = static_cast<long long>(minuten >= 0 ? minuten + 0.1 : minuten - 0.1);
    return (m >= 0 ? "+" : "-") + std::to_string(std::llabs(m));
}

std::string HauptKoerper(const THauptFormular& f) {
    using common::UrlKodieren;
    std::string k = "kvName=" + UrlKodieren(f.Name) + "&kvPasswort=" + UrlKodieren(f.Passwort) +
                    "&kvBuild=" + UrlKodieren(std::to_string(f.Build)) + "&LocalIP=" + UrlKodieren(f.LanIP) +
                    "&Port=" + UrlKodieren(f.Port) + "&Status=" + UrlKodieren("ONL") +
                    "&PNum=" + UrlKodieren(std::to_string(f.PNum)) + "&Raum=" + UrlKodieren(f.Raum) +
                    "&HauptRaum=" + UrlKodieren(HauptRaumName(f.Raum)) +
                    "&NebenRaumNr=" + UrlKodieren(std::to_string(NebenRaumNummer(f.Raum))) +
                    "&jt=" + UrlKodieren("1") + "&TZ=" + UrlKodieren(ZeitzonenText(f.ZeitzoneTage));
    // Zusatz is appended as it stands, so its values must already be encoded. The '&' is added
    // only if it does not begin with one.
    if (!f.Zusatz.empty()) k += (f.Zusatz[0] == '&' ? "" : "&") + f.Zusatz;
    return k + ServerFeld(f.Server);
}

// Builds the body with the other field names. One leading '*' is dropped from the password here,
// "*12-ab" becoming "12-ab", while HauptKoerper sends it along.
std::string ZweitKoerper(const THauptFormular& f) {
    using common::UrlKodieren;
    const std::string passwort =
        !f.Passwort.empty() && f.Passwort[0] == '*' ? f.Passwort.substr(1) : f.Passwort;
    return "name=" + UrlKodieren(f.Name) + "&passwort=" + UrlKodieren(passwort) +
           "&raum=" + UrlKodieren(f.Raum) + "&LAN=" + UrlKodieren(f.LanIP) + "&port=" + UrlKodieren(f.Port) +
           "&kvBuild=" + UrlKodieren(std::to_string(f.Build)) + "&jt=" + UrlKodieren("1") +
           ServerFeld(f.Server);
}

std::string BackupKoerper(const std::string& lanIP, const std::string& port, int eigeneNummer,
                          const std::string& raum, bool server) {
    using common::UrlKodieren;
    return "LocalIP=" + UrlKodieren(lanIP) + "&Port=" + UrlKodieren(port) +
           "&EigeneNummer=" + UrlKodieren(std::to_string(eigeneNummer)) + "&Raum=" + UrlKodieren(raum) +
           ServerFeld(server);
}

// Copies a body for the log and empties the value of each field whose key contains "PASSWORT" in
// any case: "kvPasswort=abc&Port=5" becomes "kvPasswort=&Port=5". It needs the encoded body, since
// a bare '&' inside a password would split it and leave the rest readable.
std::string KoerperFuerProtokoll(const std::string& koerper) {
    std::string aus;
    std::size_t a = 0;
    // The <= lets a last empty field through, so a closing '&' is kept. After the last field a is
    // size + 1 and the loop ends.
    while (a <= koerper.size()) {
        std::size_t e = koerper.find('&', a);
        if (e == std::string::npos) e = koerper.size();
        std::string feld = koerper.substr(a, e - a);
        const auto gleich = feld.find('=');
        if (gleich != std::string::npos &&
            common::GrossText(feld.substr(0, gleich)).find("PASSWORT") != std::string::npos)
            feld.resize(gleich + 1);
        aus += (a ? "&" : "") + feld;
        a = e + 1;
    }
    return aus;
}

// Tests the form alone: an optional '*', at least one digit, then '-'. "12-ab" and "*12-ab" pass,
// "-ab" and "12" fail. An empty text fails at the first search.
bool PasswortFormOK(const std::string& passwort) {
    if (passwort.find('-', 1) == std::string::npos) return false;
    const std::string_view p = !passwort.empty() && passwort[0] == '*' ? std::string_view(passwort).substr(1)
                                                                       : std::string_view(passwort);
    std::size_t i = 0;
    while (i < p.size() && IstZiffer(p[i])) ++i;
    return i > 0 && i < p.size() && p[i] == '-';
}

// Compares the personal number from the settings with the one from the registry and tells which of
// them must be rewritten to hold the larger; -1 means none. With 5 in the settings and "9" in the
// registry, Groesser is 9 and the settings need writing, yet Ergebnis is 5, because the registry
// is used only when the settings have none.
TPersNummer PersoenlicheNummer(int einstellung, const std::string& registry, int anonym) {
    TPersNummer n;
    int r = -1;
    // A text that is no number counts as -1, like a missing one.
    if (!common::GanzeZahlLesen(common::Getrimmt(registry), r)) r = -1;
    n.Groesser = std::max(einstellung, r);
    n.EinstellungSchreiben = einstellung != n.Groesser;
    n.RegistrySchreiben = r != n.Groesser;
    n.Ergebnis = einstellung == -1 ? r : einstellung;
    // An anonymous number from 0 to 36 replaces the result but not what is to be stored.
    if (anonym >= 0 && anonym <= 36) n.Ergebnis = anonym;
    return n;
}

bool IstGesperrt(common::TDateTime ziel, common::TDateTime gmt) {
    // True while the target lies ahead by less than 1, a day in TDateTime. A target reached
    // exactly now, or one a full day or more away, does not block.
    return ziel > gmt && ziel - gmt < 1;
}

std::string CodeVerschleiern(const std::string& text, const std::function<int(int)>& zufall) {
    std::string aus;
    for (char c : text) {
        aus += c;
        // Two letters follow each character, so the text stands at positions 0, 3, 6 and so on and
        // the result is three times as long. zufall must return 0 to 24 for 25 to stay within A to
        // Y.
        for (int i = 0; i < 2; ++i) aus += static_cast<char>('A' + zufall(25));
    }
    return common::GrossText(aus);
}

std::string KeinServerText(const std::string& p) {
    return "Dein " + p + " hat zu KEINEM der Server eine Verbindung herstellen können.\r\n\r\nDa " + p +
           " mehrere Server verwendet und nur einer davon funktionieren muss,\r\nliegt das Problem zu 99,99% "
           "an "
           "deinem PC oder deiner Leitung ins Internet.\r\n\r\nTipps:\r\n- Prüfe, ob dein Internet momentan "
           "läuft, indem du zum Beispiel eine Webseite öffnest.\r\n- Wenn du keine Webseiten öffnen kannst, "
           "dann "
           "überprüfe Modem und PC oder wende dich an\r\ndeinen Internetanbieter.\r\n- Wenn du Webseiten "
           "öffnen "
           "kannst, so stört eine Firewall auf deinem PC die Verbindung\r\nmit " +
           p + ".\r\n- Prüfe, ob ein Neustart von " + p +
           " hilft.\r\n- Wenn du bei deinem Internetanbieter eine Firewall mietest, dann prüfe, ob du durch "
           "Abschalten\r\nder Firewall das Problem lösen kannst. Wenn es dann klappt mit dem Anmelden in den "
           "Jassraum,\r\ndann wende dich an den Anbieter der Firewall, damit du die Firewall richtig "
           "einstellen "
           "kannst.";
}

// Takes what follows the last '/': "a/b.zip" gives "b.zip", a URL ending in '/' gives an empty
// name.
std::string DateiNameAusURL(const std::string& url) {
    const auto p = url.rfind('/');
    return p == std::string::npos ? url : url.substr(p + 1);
}

std::vector<std::string> AntwortZeilen(std::string_view text) {
    std::vector<std::string> zeilen;
    std::size_t a = 0;
    // A line break at the end adds no empty line, but empty lines in between are kept, so line
    // positions stay true. "OK\r\nA\r\n" gives "OK" and "A".
    while (a < text.size()) {
        std::size_t e = text.find('\n', a);
        if (e == std::string_view::npos) e = text.size();
        std::string_view z = text.substr(a, e - a);
        if (!z.empty() && z.back() == '\r') z.remove_suffix(1);
        zeilen.emplace_back(z);
        a = e + 1;
    }
    return zeilen;
}

bool AntwortIstOK(const std::vector<std::string>& zeilen) {
    // The first line must match exactly; an answer may be neither OK nor ERROR.
    return !zeilen.empty() && zeilen[0] == "OK";
}

bool AntwortIstError(const std::vector<std::string>& zeilen) {
    return !zeilen.empty() && zeilen[0] == "ERROR";
}

// Returns the first limit exceeded as text, or an empty string when the answer keeps within all of
// them.
std::string AntwortGrenzenFehler(const std::vector<std::string>& zeilen) {
    if (zeilen.size() > kAntwortZeilenHoechstens)
        return "Antwort mit " + std::to_string(zeilen.size()) + " Zeilen (höchstens " +
               std::to_string(kAntwortZeilenHoechstens) + ")";
    for (const auto& z : zeilen)
        if (z.size() > kAntwortZeilenLaenge)
            return "Antwortzeile mit " + std::to_string(z.size()) + " Zeichen (höchstens " +
                   std::to_string(kAntwortZeilenLaenge) + ")";
    const auto anfang = std::find(zeilen.begin(), zeilen.end(), "IPLIST BEGIN");
    if (anfang != zeilen.end()) {
        const auto ende = std::find(anfang, zeilen.end(), "IPLIST END");
        // Counts the lines strictly between the two marks. Without an end mark all remaining lines
        // count as members. The begin mark is not itself an end mark, so the difference cannot
        // fall below 0.
        const auto n = static_cast<std::size_t>(ende - anfang - 1);
        if (n > kMitgliederHoechstens)
            return "IP-Liste mit " + std::to_string(n) + " Mitgliedern (höchstens " +
                   std::to_string(kMitgliederHoechstens) + ")";
    }
    return {};
}

bool IstRaumName(std::string_view raum) {
    const std::size_t n = common::AnsiLaenge(raum);
    // '&' and '=' would break up the form fields and the key=value lines in which room names
    // travel. Length is measured by AnsiLaenge, not in bytes of the string.
    return n >= 1 && n <= kRaumNameHoechstens && OhneSteuerzeichen(raum) &&
           raum.find_first_of("&=[]/\\") == std::string_view::npos && common::IstAnsiDarstellbar(raum);
}

// Passes everything up to and including "IPLIST END" unchanged; after it a line must be key=value
// with an acceptable key and value. Refused lines are added to `verworfen`, which is not emptied
// first. Without the end mark nothing is filtered.
std::vector<std::string> AntwortBereinigt(const std::vector<std::string>& zeilen,
                                          std::vector<std::string>& verworfen) {
    std::vector<std::string> aus;
    bool nachListe = false;
    for (const auto& z : zeilen) {
        if (nachListe) {
            const auto gleich = z.find('=');
            const std::string key = gleich == std::string::npos ? z : z.substr(0, gleich);
            // Split at the first '=', so a value may contain more of them, except for "Raum",
            // where IstRaumName refuses them.
            const std::string wert = gleich == std::string::npos ? "" : z.substr(gleich + 1);
            if (gleich == std::string::npos || !SichererSchluessel(key) || !OhneSteuerzeichen(wert) ||
                (key == "Raum" && !IstRaumName(wert))) {
                verworfen.push_back(z);
                continue;
            }
        }
        aus.push_back(z);
        // Set after the line was taken over, so the end mark itself is not tested as key=value.
        nachListe = nachListe || z == "IPLIST END";
    }
    return aus;
}

std::string FehlerText(const std::vector<std::string>& zeilen) {
    std::string text;
    for (std::size_t i = 1; i < zeilen.size(); ++i) text += zeilen[i] + "\n";
    return text;
}

// Reads the number in the second line, with or without "Error" before it: "Error 12" and "12" both
// give 12. A missing line or other text gives -1.
int FehlerNummer(const std::vector<std::string>& zeilen) {
    if (zeilen.size() < 2) return -1;
    std::string_view z = common::Getrimmt(zeilen[1]);
    if (z.starts_with("Error")) z.remove_prefix(5);
    int n = -1;
    return common::GanzeZahlLesen(common::Getrimmt(z), n) ? n : -1;
}

}  // namespace kvonline::lobby
