// Joining the room's mesh: the member list of the log-in turned into links through a bounded
// queue of connection requests, the reconnect list of lost peers, and the public address.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/dateiname.h"
#include "common/texte.h"
#include "kvonline/peer/peernetz.h"
#include "platform/clock.h"
#include "platform/messagebox.h"

namespace kvonline::peer {

namespace {

// Cuts at each comma and trims each piece. Empty columns are kept, so positions stay fixed: "7,,x"
// gives three columns, and an empty line gives one empty column. Callers therefore check the count
// before they index.
std::vector<std::string> Spalten(const std::string& zeile) {
    std::vector<std::string> aus;
    std::size_t a = 0;
    for (;;) {
        const std::size_t e = zeile.find(',', a);
        aus.emplace_back(
            common::Getrimmt(zeile.substr(a, e == std::string::npos ? std::string::npos : e - a)));
        if (e == std::string::npos) break;
        a = e + 1;
    }
    return aus;
}

// One line of the connection file: number, WAN, LAN and port in fixed columns.
struct TDateiZeile {
    std::string Nummer, Wan, Lan, Port;
};

// Reads the whole file into rows. A file that can't be opened gives an empty result, because the
// first getline already fails. Blank lines are skipped, and the values stay text, so the port is
// not checked here.
std::vector<TDateiZeile> VerbindungsDateiLesen(const std::string& datei) {
    std::vector<TDateiZeile> aus;
    std::ifstream ein(datei, std::ios::binary);
    std::string z;
    // Guards the start position, since substr throws when it lies beyond the end of the line. A
    // line cut short thus yields empty trailing columns: with 30 characters, number, WAN and the
    // start of LAN are read and Port is empty.
    const auto spalte = [&](std::size_t von, std::size_t n) {
        return von < z.size() ? std::string(common::Getrimmt(z.substr(von, n))) : std::string();
    };
    while (std::getline(ein, z)) {
        // The file is opened in binary mode, so the carriage return of a Windows line end is still
        // there and has to go by hand.
        if (!z.empty() && z.back() == '\r') z.pop_back();
        if (common::Getrimmt(z).empty()) continue;
        aus.push_back({spalte(0, 4), spalte(4, 20), spalte(24, 20), spalte(44, 10)});
    }
    return aus;
}

// Seconds since the file was written; -1 when it does not exist.
long long DateiAlterSekunden(const std::string& datei) {
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(datei, ec);
    // Any failure to read the time ends here, and callers test for a negative age.
    if (ec) return -1;
    const auto alter = std::filesystem::file_time_type::clock::now() - t;
    // A write time ahead of the clock counts as age 0, so that it can't be confused with the -1
    // for failure.
    return std::max<long long>(0, std::chrono::duration_cast<std::chrono::seconds>(alter).count());
}

}  // namespace

// Builds the path by plain joining, so datenOrdner must bring its own trailing separator.
std::string VerbindungsDateiVon(const std::string& datenOrdner, const std::string& raum) {
    // The room's name comes from the server: it names a file, never a folder.
    return datenOrdner + "tempFiles/lastconn" + common::DateinameMaskieren(raum) + ".txt";
}

std::string TPeerNetz::VerbindungsDatei() const {
    return VerbindungsDateiVon(D.DatenOrdner(), AktuellerRaum);
}

// Merges the peers saved in the connection file into ServerAntwort before ListenVerbindung parses
// it. It returns true only if at least one row was added. Without a valid stored own number, a
// recent file and the end mark, the answer stays as it is.
bool TPeerNetz::ErweitereListe() {
    try {
        D.ProtokollZeile(0, "Erweitere Liste");
        const int eigene = D.WerteDatei().ReadInteger("Conn", AktuellerRaum + "EigeneNummer", -1);
        if (!IstGueltigeNummer(eigene)) return false;
        D.ProtokollZeile(0, "Erweitere Liste von Raum " + AktuellerRaum);
        const std::string datei = VerbindungsDatei();
        const long long alter = DateiAlterSekunden(datei);
        // The file counts for six minutes: an age of 360 seconds still passes, 361 does not.
        if (alter < 0 || alter > 6 * 60) return false;
        const auto ende = std::find(ServerAntwort.begin(), ServerAntwort.end(), "IPLIST END");
        if (ende == ServerAntwort.end()) {
            D.ProtokollZeile(0, "Abbruch Listenverbindung IPLIST END Marke fehlt.");
            return false;
        }
        // n is the index just behind the last member row. With "OK", "NR=", "IPLIST BEGIN", two
        // members and "IPLIST END" it is 5, the place of the end mark. Without the begin mark it
        // stays 3.
        std::size_t n = ServerAntwort.size() > 2 && ServerAntwort[2] == "IPLIST BEGIN"
                            ? static_cast<std::size_t>(ende - ServerAntwort.begin())
                            : 3;
        std::string alles;
        // The whole answer as one text, so that a WAN address can be looked up without splitting
        // the rows.
        for (const auto& z : ServerAntwort) alles += z + "\n";
        bool ergaenzt = false;
        for (const auto& z : VerbindungsDateiLesen(datei)) {
            // Rows without a WAN address, with an address the answer already contains, or with our
            // own number are passed over.
            if (z.Wan.empty() || alles.find(z.Wan) != std::string::npos || z.Nummer == std::to_string(eigene))
                continue;
            // New rows go in before the end mark but no further back than index 6, so they land
            // among the early rows, which step 1 of ListenVerbindung counts off first. With n = 5
            // the row goes to 5; with n = 12 it goes to 6, behind the first three members.
            const std::size_t pos = std::min<std::size_t>(n <= 5 ? n : 6, ServerAntwort.size());
            ServerAntwort.insert(ServerAntwort.begin() + static_cast<std::ptrdiff_t>(pos),
                                 z.Nummer + "," + z.Wan + "," + z.Lan + "," + z.Port);
            // The added address joins the search text, so a second file row with the same WAN
            // address is not inserted again.
            alles += z.Wan + "\n";
            ++n;
            ergaenzt = true;
        }
        D.ProtokollZeile(0, ergaenzt ? "Liste ergänzt." : "Liste nicht ergänzt.");
        return ergaenzt;
    } catch (...) {
        D.ExceptionProtokollieren("ErweitereListe");
        return false;
    }
}

// Tries to do without a fresh server answer by building one from the connection file in the layout
// ListenVerbindung expects. The result says whether that list is good enough. ServerAntwort is
// replaced as soon as the number is valid and the file exists, even if the result is then false.
bool TPeerNetz::SchnellVerbinden(bool neuerBenutzer) {
    try {
        D.ProtokollZeile(0, "fastconn testen für den Raum " + AktuellerRaum);
        if (neuerBenutzer) {
            D.ProtokollZeile(0, "Neu - Kein fastconn");
            return false;
        }
        if (!D.ServerZeitBasisAbgleichen()) {
            D.ProtokollZeile(0, "Kann Compi Startzeit nicht berechnen => Keine schnelle Verbindung");
            return false;
        }
        const int nummer = D.WerteDatei().ReadInteger("Conn", AktuellerRaum + "EigeneNummer", -1);
        const std::string datei = VerbindungsDatei();
        long long alter = -1;
        std::size_t zeilen = 0;
        if (IstGueltigeNummer(nummer) && std::filesystem::exists(datei)) {
            alter = DateiAlterSekunden(datei);
            // From one day on the age counts as unknown, which leaves only the number of rows to
            // decide.
            if (alter >= 86400) alter = -1;
            // ListenVerbindung reads by position: the own number behind the "=" at index 1, the
            // begin mark at index 2, members from index 3.
            ServerAntwort = {"OK", "NR=" + std::to_string(nummer), "IPLIST BEGIN"};
            for (const auto& z : VerbindungsDateiLesen(datei)) {
                ServerAntwort.push_back(z.Nummer + "," + z.Wan + "," + z.Lan + "," + z.Port);
                ++zeilen;
            }
            ServerAntwort.push_back("IPLIST END");
        }
        D.ProtokollZeile(0, "ENUM=" + std::to_string(nummer));
        D.ProtokollZeile(0, "ANZ =" + std::to_string(zeilen));
        if (alter >= 0) D.ProtokollZeile(0, "LLOG=" + std::to_string(alter));
        // More than nine rows suffice at any age; three to nine rows need a file less than 60
        // seconds old. Five rows at 45 seconds pass, five rows at 60 seconds do not.
        return IstGueltigeNummer(nummer) && (zeilen > 9 || (zeilen > 2 && alter >= 0 && alter < 60));
    } catch (...) {
        D.ExceptionProtokollieren("fastconn");
        return false;
    }
}

// Sends the stored start time of the PC, or one worked out from the uptime when none is stored.
void TPeerNetz::PCStartZeitAnDuzo() {
    D.ServerZeitBasisAbgleichen();
    common::TDateTime start = D.WerteDatei().ReadDateTime("ConnT", "CStart", 0);
    // Date values count in days, so the milliseconds of uptime are divided by 86,400,000:
    // 43,200,000 ms are half a day before now.
    if (start == 0)
        start = platform::systemTimeUtc() - static_cast<double>(platform::tickCount64()) / 86400000.0;
    char text[48];
    std::snprintf(text, sizeof text, "%.10f", static_cast<double>(start));
    D.SendeAnDuzo(247, text);
}

void TPeerNetz::BanMeldung() {
    const std::string grund = D.WerteDatei().ReadString("Ban", "Grund", "");
    D.ProtokollZeile(0, "B G " + grund);
    if (!BanGemeldet) {
        BanGemeldet = true;
        // The notice to the support address goes through the service's info script (kvonline/lobby,
        // InfoAnSenden).
    }
    // The box appears on each call, whatever BanGemeldet says. The reason follows after a blank
    // line only if one is stored.
    platform::messageBoxError(D.Produktname(), D.MeldungsText(96) + (grund.empty() ? "" : "\n\n" + grund));
}

// Takes over a log-in answer and clears what belonged to the previous one, then starts the first
// pass. The answer must be stored and the request queue emptied before ListenVerbindung(1), which
// reads the one and fills the other.
void TPeerNetz::MitgliederListeUebernehmen(const std::vector<std::string>& antwort) {
    try {
        ServerAntwort = antwort;
        // A message still under way for an old request does no harm: VerbindungsAnfrageAusfuehren
        // returns when the entry has no IP.
        for (auto& a : VerbindungsAnfragen) a = TAnfrage{};
        HalbOffen = D.WerteDatei().ReadBool("Einstellungen", "HalbOffen", true);
        // At least 1, so that a stored zero or negative value can't set the limit below one.
        HalbOffenMax = std::max(1, D.WerteDatei().ReadInteger("Einstellungen", "HalbOffenMax", 8));
        Routen.Anmeldung();
        CRouten.CCClear();
        VS.InfoClearVServerInit(0);
        VServerWerteLaden();
        Administratoren = KommaListe(D.WerteDatei().ReadString("Einstellungen", "Administratoren", ""));
        // IPListeDa becomes true again only when ListenVerbindung has found the end mark.
        IPListeDa = FirewallGeprueft = false;
        ListenAufDieAnderen();
        ListenVerbindung(1);
    } catch (...) {
        D.ExceptionProtokollieren("MitgliederListeUebernehmen");
    }
}

// Turns ServerAntwort into connection requests in two passes. Step 1 sets up the own slot and asks
// the first members; step 2 drops attempts still hanging and asks the remaining members if too few
// links came about. Both passes also work through the settings behind the list and the address and
// ban checks.
void TPeerNetz::ListenVerbindung(int schritt) {
    try {
        D.ProtokollZeile(0, "Listenverbindung Step=" + std::to_string(schritt) +
                                " Zeit:PC=" + common::DatumZeitText(platform::localTime()) +
                                ", SZGMT=" + common::DatumZeitText(D.ServerZeitGMT()));
        const std::uint64_t jetzt = Jetzt();
        if (schritt == 2) D.DirekteServerVerbindungHerstellen();
        if (schritt == 1) {
            // Has to come before any parsing, so that the rows from the file take part in the
            // counting below.
            ErweitereListe();
            LoginTick = jetzt;
            if (D.IstOnline()) {
                D.ProtokollZeile(0, "Pingtimer und Anpingentimer einschalten.");
                FPingTimer.SetEnabled(true);
                AnpingenTimer.SetEnabled(true);
            }
            // Each log-in reads the list a second time, not only the first of the run.
            ListenSchrittFertig = false;
            Listenverbindung2Timer.SetEnabled(true);
        }
        // In step 2 further members are asked only while fewer than four links stand.
        const bool mehr = schritt != 2 || AnzahlVerbundene() < 4;
        if (ServerAntwort.size() < 2) return;
        const std::size_t gleich = ServerAntwort[1].find('=');
        int nummer = -1;
        if (gleich == std::string::npos ||
            !common::GanzeZahlLesen(ServerAntwort[1].substr(gleich + 1), nummer))
            nummer = -1;
        // Without a valid own number nothing is parsed further, though the timers of step 1 are
        // already running.
        if (!IstGueltigeNummer(nummer)) return;
        ListenSchritt = schritt;
        if (schritt == 2) {
            // Attempts from the first pass that are still connecting are closed, which makes room
            // for the members of the second.
            for (int i = 0; i < kSlots; ++i)
                if (SockZustand(i) == TSockZustand::Verbinde) SchliesseVerbindungMitNr(i, 18);
        }
        if (schritt == 1) {
            EigeneNummer = -1;
            SpielerinInitialisieren(-1);
            EigeneNummer = nummer;
            // The personal number, the info text and the relay flag of the own slot are the log-in's
            // (kvonline/lobby).
            Eigene().VermittlungsFlag = D.WerteDatei().ReadBool("VServer", "ConnTrigger", false);
            Eigene().InfoText = D.WerteDatei().ReadString("PersInfos", "skype_" + D.EigenerSpielername(), "");
            Eigene().P2PZustand = EigenerP2PZustand;
            SetzeStatusVon(EigeneNummer, TStatus::Warten, 105);
        }
        EigeneNummer = nummer;
        bool ende = false;
        for (const auto& z : ServerAntwort) ende = ende || z == "IPLIST END";
        // The smallest accepted answer has four lines: status, number, begin mark and end mark.
        // That is a valid empty list. Without the end mark the answer counts as cut off, and no
        // request comes from it.
        if (ServerAntwort.size() > 3 && ende) {
            IPListeDa = true;
            IPListeZeit = jetzt;
            FirewallInfoTimer.SetEnabled(true);
            D.ProtokollZeile(0, "IP Liste empfangen - Ende Marke OK");
        } else {
            D.ProtokollZeile(0, "Abbruch Listenverbindung IPLIST END Marke fehlt.");
            return;
        }
        auto& e = Eigene();
        const std::string eigenerName = D.EigenerSpielername().substr(0, 12);
        std::vector<std::vector<std::string>> mitglieder;
        // After the loop i stands on the end mark, and the settings loop further down goes on from
        // the line behind it.
        std::size_t i = 3;
        if (ServerAntwort[2] == "IPLIST BEGIN") {
            for (; i < ServerAntwort.size() && ServerAntwort[i] != "IPLIST END"; ++i) {
                auto sp = Spalten(ServerAntwort[i]);
                // Rows with fewer than four columns are dropped here, so m[0] to m[3] (number,
                // WAN, LAN, port) can be read below without a check.
                if (sp.size() >= 4) mitglieder.push_back(std::move(sp));
            }
        }
        bool eigeneZeile = false;
        int k = 0;
        // Counts the links to other named players without CMarke. It is taken once before the
        // loop; at four or more, no member from the list is asked in this pass.
        int pcsOhneC = 0;
        for (int j = 0; j < kSlots; ++j)
            if (j != EigeneNummer && SlotVerbunden(j) && !Spielerinnen[j].CMarke &&
                Name(j).find('?') == std::string::npos)
                ++pcsOhneC;
        for (const auto& m : mitglieder) {
            int nr = -1;
            common::GanzeZahlLesen(m[0], nr);
            // Our own row fills the own slot and isn't counted in k. The port comes from
            // ListenPort, not from the row.
            if (nr == EigeneNummer) {
                eigeneZeile = true;
                // Fifteen characters are the longest dotted IPv4 address.
                e.LanIP = m[2].substr(0, 15);
                e.WanIP = m[1].substr(0, 15);
                e.Port = ListenPort;
                e.Name = eigenerName;
                e.LinkZustand = 1;
                e.Sichtbar = true;
                e.AllesNix = D.WerteDatei().ReadBool("PersInfos", "allesnix_" + eigenerName, false);
                e.SperrInfo = D.WerteDatei().ReadBool("PersInfos", "sperrinfo_" + eigenerName, false);
                e.EditionsNummer = 1;
                // Kept apart from e.WanIP, which EigeneAdresse30 may change later; the difference
                // between the two sets AdresseAbweichend.
                ServerGesehenIP = e.WanIP;
                // The completion rate, the profile flags and the file exchange's state are the community's.
                continue;
            }
            ++k;
            // k numbers the other members from 1. With 15 others and no ExpressAnmeldung, step 1
            // asks rows 2 to 11 and step 2 asks rows 12 to 15. With ExpressAnmeldung, row 1 is
            // asked too.
            const bool anfragen = ((schritt == 1 && k <= 11) || (schritt == 2 && k > 11 && mehr)) &&
                                  !(schritt == 1 && k == 1 && !ExpressAnmeldung) && pcsOhneC < 4;
            // The leading "?" marks a placeholder name, which other checks here don't take for a
            // player's real name.
            if (anfragen) TriggerConnectionVormerken("?" + m[0], m[1], m[3], "Liste");
        }
        // If the list lacks our own row, the own address is unknown. The empty WanIP also switches
        // off the LAN requests that follow.
        if (schritt == 1 && !eigeneZeile) {
            e.WanIP.clear();
            e.LanIP.clear();
            e.Port = ListenPort;
            e.Name = eigenerName;
            e.LinkZustand = 1;
            e.Sichtbar = true;
            e.EditionsNummer = 1;
            ServerGesehenIP.clear();
        }
        if (schritt != 2) {
            for (const auto& m : mitglieder) {
                int nr = -1;
                common::GanzeZahlLesen(m[0], nr);
                // A member with our WAN address sits behind the same router, so its LAN address is
                // tried too. The "?L" name keeps this request apart from the "?" one for the same
                // number, and the row limits above don't apply to it.
                if (nr != EigeneNummer && !e.WanIP.empty() && m[1] == e.WanIP)
                    TriggerConnectionVormerken("?L" + m[0], m[2], m[3], "LANListe");
            }
        }
        // Behind the end mark come key=value lines. The cut is at the first "=", so a value may
        // contain further ones; lines without a key are skipped.
        for (++i; i < ServerAntwort.size(); ++i) {
            const std::string& z = ServerAntwort[i];
            const std::size_t p = z.find('=');
            if (p == std::string::npos || p == 0) continue;
            const std::string key = z.substr(0, p), wert = z.substr(p + 1);
            if (key == "Raum") {
                // From here on the new room holds, for the own slot's Raum as well as for the
                // "Last_" key below. ErweitereListe has already run with the old one.
                AktuellerRaum = wert;
                D.ProtokollZeile(0, "Wir werden vom Server in einen Nebenraum umgeleitet.");
                D.ProtokollZeile(0, "Neu sind wir im Raum " + wert);
            } else if (key == "Time") {
                D.PCStartZeitSetzen(wert);
            } else if (key == "CH") {
                D.ProtokollZeile(0, "CH=" + wert);
                // The room chat's silence is the community's (kvonline/community, SetzeSilence).
            }
            D.WerteDatei().WriteString("Einstellungen", key, wert);
        }
        e.Build = D.EigeneBuildNummer();
        e.Raum = AktuellerRaum;
        ListeTick = jetzt;
        RaumEintritt = jetzt;
        CInfoGesendet = false;
        e.LoginZeit = D.ServerZeitGMT();
        // Storing the log-in pair of the main window's fields is the log-in's (kvonline/lobby).
        PCStartZeitAnDuzo();
        FPingTimer.SetInterval(500);
        auto& werte = D.WerteDatei();
        if (ExpressAnmeldung) {
            D.ProtokollZeile(0, "Expressanmeldung");
        } else {
            D.ProtokollZeile(0, "Schnellanmeldung?");
            const common::TDateTime zuletzt = werte.ReadDateTime("Conn", "Last_" + AktuellerRaum, 0);
            const common::TDateTime gmt = D.ServerZeitGMT();
            // One twenty-fourth of a day is an hour. A stored time ahead of the server's clock
            // does not count as a recent log-in.
            if (zuletzt != 0 && gmt - zuletzt < 1.0 / 24 && gmt >= zuletzt) {
                D.ProtokollZeile(0, "Kürzlich bereits angemeldet.");
                // Must be read before the new address is stored under the same key below, or the
                // comparison would always find them equal.
                const std::string vorher = werte.ReadString("Conn", "IPAdresse", "");
                D.ProtokollZeile(0, "IP Adressen Session-1 : " + vorher);
                D.ProtokollZeile(0, "Gepostete IP Adresse  : " + ServerGesehenIP);
                if (vorher == ServerGesehenIP) {
                    D.ProtokollZeile(0, "...mit der gleichen IPAdresse.");
                } else {
                    D.ProtokollZeile(0, "...aber mit anderer IPAdresse.");
                    platform::PostMessage(FFenster, WM_ADRESSBERICHT, 0, 0);
                }
            }
        }
        // The address-report flag is the log-in's (kvonline/lobby).
        werte.WriteString("Conn", "IPAdresse", ServerGesehenIP);
        const common::TDateTime ban = werte.ReadDateTime("Ban", "Ziel", 0);
        if (ban != 0) {
            const common::TDateTime gmt = D.ServerZeitGMT();
            // The end of the ban is measured against the server's time, so changing the PC's clock
            // alone doesn't decide it.
            if (ban > gmt) {
                D.ProtokollZeile(0, "Fehler beim Anmelden (B)");
                platform::PostMessage(FFenster, WM_PROCAUSFUEHREN, 1, 0);
                BanMeldung();
            }
            if (ban - gmt > 1 || gmt - ban > 1) werte.EraseSection("Ban");
        }
        // The own entry of the seen-players file is the community's (kvonline/community).
    } catch (...) {
        D.ExceptionProtokollieren("ListenVerbindung");
    }
}

// Queues a request and posts its index to the window, so the connection is made later from the
// message and not inside the caller's loop. An identical request already waiting is not queued
// twice, and when no entry is free the new one is dropped without notice.
void TPeerNetz::TriggerConnectionVormerken(const std::string& name, const std::string& ip,
                                           const std::string& port, const std::string& grund) {
    if (ip.empty()) return;
    // Shortened before the comparison, since the stored entries are shortened too.
    const std::string n = name.substr(0, 30), a = ip.substr(0, 15), p = port.substr(0, 5);
    for (const auto& e : VerbindungsAnfragen)
        if (!e.IP.empty() && e.IP == a && e.Port == p && e.Name == n) return;
    for (int i = 0; i < kSlots; ++i) {
        auto& e = VerbindungsAnfragen[static_cast<std::size_t>(i)];
        // An empty IP is what marks an entry as free, which is why requests without one are
        // refused above.
        if (!e.IP.empty()) continue;
        e = TAnfrage{n, a, p, grund, 0, true};
        platform::PostMessage(FFenster, WM_VERBINDUNGSANFRAGE, static_cast<platform::WPARAM>(i), i);
        return;
    }
}

// Carries out the queued request, or leaves it in the queue with a time stamp when too many
// attempts are open.
void TPeerNetz::VerbindungsAnfrageAusfuehren(int index) {
    if (!IstGueltigeNummer(index)) return;
    auto& e = VerbindungsAnfragen[static_cast<std::size_t>(index)];
    if (e.IP.empty()) return;
    // The message has arrived. While this flag stays set, VerbindungsAnfragenNachholen would not
    // post the entry again.
    e.Gepostet = false;
    if (HalbOffen && !HalbOffenFrei()) {
        // Held back: stamped (never 0, which means not held back) for the retry.
        e.Tick = std::max<std::uint64_t>(Jetzt(), 1);
        return;
    }
    // The copy is needed because the entry is emptied first, and TriggerConnection takes its texts
    // by reference.
    const TAnfrage a = e;
    e = TAnfrage{};
    TriggerConnection(a.Name, a.IP, a.Port, a.Grund);
}

bool TPeerNetz::HalbOffenFrei() const {
    int verbindend = 0;
    for (int i = 0; i < kSlots; ++i)
        if (SockZustand(i) == TSockZustand::Verbinde) ++verbindend;
    // With HalbOffenMax at 8, eight slots still connecting let one more start; nine hold it back.
    return verbindend <= HalbOffenMax;
}

// Gives requests held back by VerbindungsAnfrageAusfuehren another try once they have waited a
// second.
void TPeerNetz::VerbindungsAnfragenNachholen() {
    if (!HalbOffen) return;
    // Only the first request held back is looked at, and at most one goes again a run.
    for (auto& e : VerbindungsAnfragen) {
        // Tick 0 means the request wasn't held back; its first message is still on the way.
        if (e.IP.empty() || e.Tick == 0) continue;
        if (e.Gepostet || !HalbOffenFrei()) return;
        // A stamp at or after now counts as due (the counter went round).
        const std::uint64_t jetzt = Jetzt();
        // The substitute of 1000 is exactly the waiting time, so such an entry passes the next
        // check.
        const std::uint64_t alter = e.Tick < jetzt ? jetzt - e.Tick : 1000;
        if (alter < 1000) return;
        e.Gepostet = true;
        const auto i = static_cast<int>(&e - VerbindungsAnfragen.data());
        platform::PostMessage(FFenster, WM_VERBINDUNGSANFRAGE, static_cast<platform::WPARAM>(i), i);
        return;
    }
}

// Starts the actual connection after ruling out ourselves, existing links and attempts still young
// enough to succeed. Every refusal is silent, and since the queue entry is already gone, the
// request is lost unless somebody queues it again.
void TPeerNetz::TriggerConnection(const std::string& name, const std::string& ip, const std::string& port,
                                  const std::string& grund) {
    try {
        if (!EigeneGueltig() || D.AbmeldenLaeuft() || name == Eigene().Name) return;
        const auto& e = Eigene();
        // Our own address is refused only under an empty or placeholder name; a request with a
        // real name goes on.
        if ((ip == e.LanIP || ip == e.WanIP) && port == ListenPort && (name.empty() || name[0] == '?'))
            return;
        if (ip.empty() || port.empty()) return;
        for (int i = 0; i < kSlots; ++i)
            if (SlotVerbunden(i) && Name(i) == name) return;
        const std::uint64_t jetzt = Jetzt();
        const std::string portText = port;
        // No slot with this name is connected any more at this point, so what is found is an
        // attempt. One to another address, or older than 10 seconds, is closed to make way; a
        // younger one to the same address is left to finish.
        for (int i = 0; i < kSlots; ++i) {
            if (Name(i) != name || SockZustand(i) == TSockZustand::Geschlossen) continue;
            const auto& so = FSockets[static_cast<std::size_t>(i)];
            const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
            if (so.adresse != ip || std::to_string(so.port) != portText)
                SchliesseVerbindungMitNr(i, 21);
            else if (sp.VersuchTick != 0 && jetzt - sp.VersuchTick > 10000)
                SchliesseVerbindungMitNr(i, 6);
            else
                return;
        }
        // The same address and port may also be in use under another name, such as "?5" and
        // "?Reconn3". A link or a young attempt there stops this one. Names starting with "?T"
        // skip this check.
        if (name.rfind("?T", 0) != 0) {
            for (int i = 0; i < kSlots; ++i) {
                const auto& so = FSockets[static_cast<std::size_t>(i)];
                if (SockZustand(i) == TSockZustand::Geschlossen || so.adresse != ip ||
                    std::to_string(so.port) != portText)
                    continue;
                const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
                if (!SlotVerbunden(i) && sp.VersuchTick != 0 && jetzt - sp.VersuchTick >= 10001)
                    SchliesseVerbindungMitNr(i, 7);
                else
                    return;
            }
        }
        int frei = -1;
        // Free means closed and named "?I", and not our own slot.
        for (int i = 0; i < kSlots && frei < 0; ++i)
            if (i != EigeneNummer && SockZustand(i) == TSockZustand::Geschlossen && Name(i) == "?I") frei = i;
        if (frei < 0) return;
        int p = 0;
        // Checked before the slot is touched, so a bad port leaves it free.
        if (!common::GanzeZahlLesen(port, p) || p <= 0 || p > 65535) return;
        SchliesseVerbindungMitNr(frei, 8);
        auto& sp = Spielerinnen[static_cast<std::size_t>(frei)];
        auto& so = FSockets[static_cast<std::size_t>(frei)];
        sp.Name = name.substr(0, 16);
        so.adresse = ip;
        so.port = p;
        // The 10-second limits above count from this stamp.
        sp.VersuchTick = jetzt;
        // From now on HalbOffenFrei counts the slot as connecting.
        so.zustand = TSockZustand::Verbinde;
        so.s->ConnectToHost(ip, p,
                            D.WerteDatei().ReadBool("LANIP", "Default", true) ? std::string() : GetLANIP());
        // Telling the target through a routed packet is the routing's (kvonline/peer routing,
        // "VerbindeNachTrigger").
        (void)grund;
    } catch (...) {
        D.ExceptionProtokollieren("TriggerConnection");
    }
}

// Remembers a lost peer in entries 1 to 20. Entries whose address and port now belong to a slot
// are cleared first, which may free a place. A peer already known by name, or by address and port,
// keeps its old entry.
void TPeerNetz::ReconnectMerken(const std::string& name, const std::string& adresse,
                                const std::string& port) {
    for (int k = 1; k <= 20; ++k) {
        auto& e = ReconnectEintraege[static_cast<std::size_t>(k)];
        for (int i = 0; i < kSlots; ++i) {
            const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
            if (!e.Adresse.empty() && (e.Adresse == sp.WanIP || e.Adresse == sp.LanIP) && e.Port == sp.Port) {
                e = TReconnect{};
                break;
            }
        }
    }
    for (int k = 1; k <= 20; ++k) {
        const auto& e = ReconnectEintraege[static_cast<std::size_t>(k)];
        if ((!e.Name.empty() && e.Name == name) ||
            (!e.Adresse.empty() && e.Adresse == adresse && e.Port == port))
            return;
    }
    for (int k = 1; k <= 20; ++k) {
        auto& e = ReconnectEintraege[static_cast<std::size_t>(k)];
        if (e.Name.empty() && e.Adresse.empty()) {
            e = TReconnect{name, adresse, port};
            return;
        }
    }
    ReconnectEintraege[static_cast<std::size_t>(ReconnectIndex)] = TReconnect{name, adresse, port};
    // With the list full, the entries are overwritten in turn: 7 goes to 8, and 20 goes back to 1.
    ReconnectIndex = ReconnectIndex % 20 + 1;
}

// Queues the remembered peers that are not connected. With four or more links the list is emptied
// instead, unless the call is forced.
void TPeerNetz::ReconnectListe(bool erzwingen) {
    int verbunden = 0;
    for (int i = 0; i < kSlots; ++i)
        if (i != EigeneNummer && SlotVerbunden(i)) ++verbunden;
    if (!erzwingen && verbunden >= 4) {
        for (auto& e : ReconnectEintraege) e = TReconnect{};
        return;
    }
    for (int k = 1; k <= 20; ++k) {
        auto& e = ReconnectEintraege[static_cast<std::size_t>(k)];
        if (e.Adresse.empty()) continue;
        for (int i = 0; i < kSlots; ++i) {
            const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
            if (!SlotVerbunden(i)) continue;
            // A placeholder name says nothing about who is there, so such slots are matched by
            // address and port alone.
            const bool gleicherName = !sp.Name.empty() && sp.Name[0] != '?' && sp.Name == e.Name;
            if (gleicherName || ((e.Adresse == sp.WanIP || e.Adresse == sp.LanIP) && e.Port == sp.Port)) {
                e = TReconnect{};
                break;
            }
        }
        // The entry stays after queuing, so the peer is asked again on the next run until it is
        // connected or the list is emptied. The number in the name keeps the requests apart, as in
        // "?Reconn7".
        if (!e.Adresse.empty())
            TriggerConnectionVormerken("?Reconn" + std::to_string(k), e.Adresse, e.Port, "reconnlist");
    }
}

// Tells a peer the address we see it under when that differs from the one it reports. True means
// that command 30 was sent.
bool TPeerNetz::IPAdressenCheck(int slot) {
    try {
        if (!IstGueltigeNummer(slot) || !EigeneGueltig()) return false;
        const std::string gemeldet(common::Getrimmt(Spielerinnen[static_cast<std::size_t>(slot)].WanIP));
        const auto& so = FSockets[static_cast<std::size_t>(slot)];
        const std::string gesehen(common::Getrimmt(so.s ? so.s->PeerAddress() : std::string()));
        const std::string& eigene = Eigene().WanIP;
        // The seen address must be public, start with a digit and differ from ours. A peer
        // reporting our own WAN address is left out, as it shares our connection to the outside.
        if (!gemeldet.empty() && !gesehen.empty() && !IstPrivateIP(gesehen) && gesehen[0] >= '0' &&
            gesehen[0] <= '9' && gesehen != eigene && gesehen != gemeldet && gemeldet != eigene) {
            SendeBefehlAn(30, slot, gesehen);
            return true;
        }
    } catch (...) {
        D.ExceptionProtokollieren("IPAdressenCheck");
    }
    return false;
}

// Takes over our address as another player sees it, unless it is private, already known or the
// sender's own. The slot must be valid, because it is used as an index unchecked.
void TPeerNetz::EigeneAdresse30(int slot, const std::string& adresse) {
    if (!EigeneGueltig() || adresse.empty() || IstPrivateIP(adresse) || adresse == Eigene().WanIP ||
        adresse == Spielerinnen[static_cast<std::size_t>(slot)].WanIP)
        return;
    Eigene().WanIP = adresse.substr(0, 15);
    // Has to be set before AdresseWeitermelden, which sends this flag along as "Y" or "N".
    Eigene().AdresseAbweichend = adresse != ServerGesehenIP;
    AdresseWeitermelden(adresse);
    D.Raum().RueckverbindungAnfordern(-1);
    // Showing the address is the shell's (SetzeIP).
}

void TPeerNetz::AdresseWeitermelden(const std::string& adresse) {
    GlobalSendeBefehl(31, adresse + "&" + (EigeneGueltig() && Eigene().AdresseAbweichend ? "Y" : "N"));
}

// ---------------------------------------------------------------- the chat server's introductions

void TPeerNetz::NeuenVorstellen(int s) {
    if (!IstGueltigeNummer(s)) return;
    if (Spielerinnen[static_cast<std::size_t>(s)].CMarke)
        CRouten.CInfosVerteilen(s);
    else
        CPeersVerbindenLassen(s);
}

// Brings a newcomer together with the C peers and those with a deviating address in our room, by
// telling one side how to reach the other. A newcomer still under a placeholder name is not
// introduced.
void TPeerNetz::CPeersVerbindenLassen(int s) {
    try {
        if (!EigeneGueltig() || !IstGueltigeNummer(s) || s == EigeneNummer) return;
        const auto& neu = Spielerinnen[static_cast<std::size_t>(s)];
        const std::string name = neu.Name;
        if (name.empty() || name[0] == '?') return;
        D.ProtokollZeile(0, "Wir stellen " + name + " unseren C-Peers vor.");
        for (int i = 0; i < kSlots; ++i) {
            const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
            if (i == EigeneNummer || i == s || !SlotVerbunden(i) || sp.Name == name ||
                !(sp.CMarke || sp.AdresseAbweichend) || sp.Raum != Eigene().Raum)
                continue;
            // Behind the same WAN address the two can meet on the LAN, so the peer gets the
            // newcomer's LAN address.
            if (sp.WanIP == neu.WanIP)
                SendeBefehlAn(23, i, name + "&" + neu.LanIP + "&" + neu.Port + "&");
            else if (neu.VermittlungsFlag)
                // The newcomer calls the C peer.
                Routen.SendeDatenPaketAn(Eigene().Name, name,
                                         "TriggerConnection&" + sp.Name + "&" + sp.WanIP + "&" + sp.Port,
                                         true, false);
            else
                SendeBefehlAn(23, i, name + "&" + neu.WanIP + "&" + neu.Port + "&");
        }
    } catch (...) {
        D.ExceptionProtokollieren("CPeersVerbindenLassen");
    }
}

// Works like CPeersVerbindenLassen but on the sender's own details: f[1] name, f[2] WAN, f[3] LAN,
// f[4] port and optionally f[5], where "1" makes the sender do the calling. Only peers with CMarke
// are told, and the room is not compared.
void TPeerNetz::CsSollenMitDiesemServerVerbinden(int s, const std::vector<std::string>& f) {
    try {
        if (!EigeneGueltig() || !IstGueltigeNummer(s) || f.size() < 5) return;
        const std::string& name = f[1];
        const std::string& wan = f[2];
        const std::string& lan = f[3];
        const std::string& port = f[4];
        const bool trigger = f.size() > 5 && f[5] == "1";
        // A player speaks only of itself: no one sends the C peers to somebody else's address.
        if (name.empty() || name != Name(s)) {
            D.ProtokollZeile(98, "CsMitMitVerbinden von " + Name(s) + " für " + name + " abgelehnt.");
            return;
        }
        for (int i = 0; i < kSlots; ++i) {
            const auto& sp = Spielerinnen[static_cast<std::size_t>(i)];
            if (i == EigeneNummer || i == s || !SlotVerbunden(i) || !sp.CMarke || sp.Name == name) continue;
            if (sp.WanIP == wan)
                SendeBefehlAn(83, i, name + "&" + lan + "&" + port + "&");
            else if (trigger)
                Routen.SendeDatenPaketAn(Eigene().Name, name,
                                         "TriggerConnection&" + sp.Name + "&" + sp.WanIP + "&" + sp.Port,
                                         true, false);
            else
                SendeBefehlAn(83, i, name + "&" + wan + "&" + port + "&");
        }
    } catch (...) {
        D.ExceptionProtokollieren("CsSollenMitDiesemServerVerbinden");
    }
}

// The fields come in threes: name, address, port. An incomplete group at the end is ignored, so
// seven fields give two requests. Going through the queue keeps the limit on open attempts in
// force.
void TPeerNetz::ServerListeVerbinden(const std::vector<std::string>& f) {
    for (std::size_t i = 0; i + 2 < f.size(); i += 3)
        TriggerConnectionVormerken(f[i], f[i + 1], f[i + 2], "mitserver");
}

}  // namespace kvonline::peer
