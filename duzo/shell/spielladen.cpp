// Resuming an unfinished networked game: the organiser finds the game-code log of a game the same
// people broke off, offers it, loads it and sends it to the clients; every program rebuilds the
// game from the list and play goes on once every seat named in it has loaded. The rounds already
// logged replay their deals, dealers and cards from the list.

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/ansitext.h"
#include "duzo/engine/matchresultat.h"
#include "duzo/shell/tavolinaform.h"
#include "duzo/shell/tischnetz.h"
#include "platform/messagebox.h"

namespace duzo::shell {

namespace fs = std::filesystem;

namespace {

// The log's version of the automatic play; an older log cannot be replayed.
constexpr const char* kAutoSpielVersion = network::kAutoSpielVersion;

std::string Wert(const std::vector<std::string>& liste, const std::string& name) {
    const std::string kopf = name + "=";
    for (const auto& z : liste)
        if (z.size() >= kopf.size() && std::equal(kopf.begin(), kopf.end(), z.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            }))
            return z.substr(kopf.size());
    return {};
}

bool Vorhanden(const std::vector<std::string>& liste, const std::string& name) {
    const std::string kopf = name + "=";
    return std::any_of(liste.begin(), liste.end(),
                       [&](const std::string& z) { return z.rfind(kopf, 0) == 0; });
}

long long Zahl(const std::string& text, long long vorgabe) {
    return network::ZahlOder(text, vorgabe);
}

// The file's lines as UTF-8 (the logs are written in the wire's code page).
std::vector<std::string> DateiLesen(const std::string& datei) {
    std::vector<std::string> zeilen;
    std::ifstream f(datei, std::ios::binary);
    std::string z;
    while (std::getline(f, z)) {
        if (!z.empty() && z.back() == '\r') z.pop_back();
        if (!z.empty()) zeilen.push_back(common::AnsiZuUtf8(z));
    }
    return zeilen;
}

}  // namespace

// ---------------------------------------------------------------------------- the exchange

void TTischNetz::SpielLadenBeginnt() {
    F.Tisch.set_state(24, LadeSpielDaten);
    F.Tisch.NeuesSpielStarten(false);
}

void TTischNetz::AblaufcodeUebernehmen(std::vector<std::string> zeilen) {
    F.Ablaufcode.ListeErsetzen(std::move(zeilen));
}

int TTischNetz::TCPNamenAnzahl() {
    int n = 0;
    for (int s = 1; s <= 4; ++s)
        n += Vorhanden(F.Ablaufcode.AblaufcodeListe(), "TCPNamen" + std::to_string(s));
    return n;
}

bool TTischNetz::SpielerPunkteLaden(const std::string& prefix, std::array<std::int32_t, 5>& punkte,
                                    int& runde) {
    punkte.fill(0);
    runde = 0;
    const auto& liste = F.Ablaufcode.AblaufcodeListe();
    for (int n = 1;; ++n) {
        const std::string wert = Wert(liste, prefix + "_" + std::to_string(n));
        if (wert.empty()) break;
        runde = n;
        std::size_t a = 0;
        for (int gruppe = 0; gruppe < 4 && a < wert.size(); ++gruppe) {
            const std::size_t und = wert.find('&', a);
            if (und == std::string::npos) return false;
            const long long laenge = Zahl(wert.substr(a, und - a), -1);
            if (laenge < 0 || laenge > 64) return false;
            // The length counts characters, as the log's single-byte text does.
            std::size_t ende = und + 1;
            for (long long z = 0; z < laenge && ende < wert.size(); ++z) {
                ++ende;
                while (ende < wert.size() && (static_cast<unsigned char>(wert[ende]) & 0xC0) == 0x80) ++ende;
            }
            const std::size_t komma = wert.find(',', ende);
            if (komma == std::string::npos) return false;
            const long long p = Zahl(wert.substr(ende, komma - ende), 0);
            // The groups follow the organiser's seats: each goes to the seat it turns into here
            // (the deals are turned the same way); the names need not be unique at a table.
            const int sitz = OrganisatorSitzHier(gruppe + 1);
            punkte[sitz] = static_cast<std::int32_t>(p);
            a = komma + 1;
        }
    }
    return runde > 0;
}

bool TTischNetz::SitzeNachNamenOrdnen(const std::vector<std::string>& liste) {
    if (Wert(liste, "TCPToDelta").size() != 5) return false;
    std::array<std::string, 5> n{};
    for (int s = 1; s <= 4; ++s) {
        if (!Vorhanden(liste, "Sitz" + std::to_string(s))) return false;
        n[static_cast<std::size_t>(s)] = Wert(liste, "Sitz" + std::to_string(s));
    }
    const int eigen = FTcp->EigenerSitz;
    if (eigen < 1 || eigen > 4) return false;
    const std::string eigenerName = common::AnsiZuUtf8(FTcp->SitzNamen[eigen]);
    // Turned (the fourth to the first, the others one on) until the own name stands first.
    for (int d = 0; d < 4 && n[1] != eigenerName; ++d) std::rotate(n.begin() + 1, n.begin() + 4, n.end());
    if (n[1] != eigenerName) return false;
    std::string text;
    for (int s = 1; s <= 4; ++s) text += std::to_string(s) + ":" + n[static_cast<std::size_t>(s)] + ", ";
    F.Dienste.InfoPufferAnfuegen(text);
    // Each seat at the table goes to the one position its name names; a name twice among the
    // logged ones or at the table leaves the link's order as it is.
    std::array<int, 5> position{};
    std::array<bool, 5> belegt{};
    for (int m = 1; m <= 4; ++m) {
        if (m != eigen && !FTcp->IstAndererSitzVerbunden(m)) continue;
        const std::string name = common::AnsiZuUtf8(FTcp->SitzNamen[m]);
        int gefunden = 0;
        for (int s = 1; s <= 4; ++s)
            if (!name.empty() && n[static_cast<std::size_t>(s)] == name) {
                if (gefunden != 0) return false;
                gefunden = s;
            }
        if (gefunden == 0 || belegt[static_cast<std::size_t>(gefunden)]) return false;
        position[static_cast<std::size_t>(m)] = gefunden;
        belegt[static_cast<std::size_t>(gefunden)] = true;
    }
    // The seats nobody sits at take the positions left, in order.
    for (int m = 1, p = 1; m <= 4; ++m) {
        if (position[static_cast<std::size_t>(m)] != 0) continue;
        while (belegt[static_cast<std::size_t>(p)]) ++p;
        position[static_cast<std::size_t>(m)] = p;
        belegt[static_cast<std::size_t>(p)] = true;
    }
    std::string wer = "WerWo " + text;
    for (int m = 1; m <= 4; ++m) {
        FTcp->SitzPosition[static_cast<std::size_t>(m)] = position[static_cast<std::size_t>(m)];
        wer += "tcpn" + std::to_string(m) + ":" + common::AnsiZuUtf8(FTcp->SitzNamen[m]) + " ";
    }
    FTcp->PositionSitzNeu();
    F.Dienste.InfoPufferAnfuegen(wer);
    for (int s = 1; s <= 4; ++s)
        GeladeneNamen[static_cast<std::size_t>(s)] = n[static_cast<std::size_t>(s)].substr(0, 20);
    if (auto* anzeige = F.Tisch.Anzeige()) anzeige->SitzNamenZuweisen(F.Tisch);
    return true;
}

// Every program rebuilds the game from the list; the rounds logged are played, the next is dealt.
void TTischNetz::SpielDatenLaden(int id) {
    try {
        TTisch& t = F.Tisch;
        const auto& liste = F.Ablaufcode.AblaufcodeListe();
        t.LetzteFortgesetzteRunde = -1;
        F.Ablaufcode.ZugLogMarke.clear();
        const long long modus = Zahl(Wert(liste, "Modus"), -1);
        if (modus >= 0) t.Modus = static_cast<spielart>(modus);
        const std::string code = Wert(liste, "KVCODE");
        F.Ablaufcode.SpielCode = code;
        SpielCode = code;
        F.Dienste.InfoPufferAnfuegen("Spiel jetzt laden KVCODE=" + code);
        t.TurnierSpielNummer = static_cast<int>(Zahl(Wert(liste, "Turnierspielnummer"), -1));
        // The people sit where they sat when the game broke off, whatever seats the link gave them
        // now; then the seat offset between the organiser's seats and this program's.
        SitzeNachNamenOrdnen(liste);
        F.Ablaufcode.SitzVersatz = (FTcp->SitzPosition[network::TTcp::ServerSitz] - 1) % 4;
        t.SitzVersatz = F.Ablaufcode.SitzVersatz;
        RegelnLaden();
        SpielstandLaden();
        CoiffeurTabellenLaden();
        // The dealer of the last round played: the next round's dealer follows him.
        if (t.Runde > 0) {
            const long long geber = Zahl(Wert(liste, "Kartenmischen_" + std::to_string(t.Runde)), 0);
            if (geber >= 1 && geber <= 4) t.Spiel.Geber = FTcp->SitzPosition[geber];
        }
        VerteilungenLaden();
        FSpiel->SpielDatenGeladen(id);
    } catch (const std::exception& e) {
        F.FehlerLog.FehlerLoggen(std::string("SpielDatenLaden ") + e.what());
    }
}

void TTischNetz::FrueheresSpielGeladen() {
    TTisch& t = F.Tisch;
    t.set_state(23, WarteAufGeben);
    if (t.Runde != 0)
        t.weiterspielen();
    else
        t.HButton1Click();
    t.SetzeStatusBox("Ein früheres Spiel wurde geladen.");
}

bool TTischNetz::OnlineVerbunden() {
    return N.IstOnlineVerbunden();
}
void TTischNetz::AnOnlineClient(const std::string& text) {
    N.SendeAnOnlineClient(250, common::AnsiZuUtf8(text), false);
}
std::string TTischNetz::OnlineSpielKennung() {
    return F.OnlineTisch().OnlineSpielKennung;
}

// ---------------------------------------------------------------------------- the game's state

// The seat a seat of the organiser's turns into on this program (its deals are turned the same way).
int TTischNetz::OrganisatorSitzHier(int sitz) const {
    const int versatz = ((FTcp->SitzPosition[network::TTcp::ServerSitz] - 1) % 4 + 4) % 4;
    return (sitz - 1 + versatz) % 4 + 1;
}

// The rules the game was started with, as its log names them: the running start's own rules give
// way to them.
void TTischNetz::RegelnLaden() {
    const auto& liste = F.Ablaufcode.AblaufcodeListe();
    TTisch& t = F.Tisch;
    auto schalter = [&](const char* name, auto& ziel) {
        if (Vorhanden(liste, name)) ziel = Wert(liste, name) == "1";
    };
    auto zahl = [&](const char* name, long long vorgabe) { return Zahl(Wert(liste, name), vorgabe); };
    bool weisen = t.Regeln.WeisenErlaubt != 0, stoeck = t.Regeln.StoeckErlaubt != 0;
    bool express = t.ExpressWeis;
    schalter("Weisenerlaubt", weisen);
    schalter("Stoeckerlaubt", stoeck);
    schalter("ExpressWeisen", express);
    if (Vorhanden(liste, "Matchbonus"))
        t.Regeln.MatchBonus = static_cast<std::int32_t>(zahl("Matchbonus", 100));
    if (Vorhanden(liste, "zielpunkte"))
        t.Regeln.Zielpunkte = static_cast<std::int32_t>(zahl("zielpunkte", 2147483647));
    schalter("zielrundenaktiv", t.Schieber().ZielrundenAktiv);
    if (Vorhanden(liste, "zielrunden"))
        t.Schieber().Zielrunden = static_cast<std::int32_t>(zahl("zielrunden", 2147483647));
    if (Vorhanden(liste, "schieber_bestof"))
        t.Schieber().BestOf = static_cast<int>(zahl("schieber_bestof", 2147483647));
    if (t.Modus == MisereMolotow) {
        if (Vorhanden(liste, "molotowtyp")) t.Regeln.TeamSpiel = zahl("molotowtyp", 0) != 0;
        if (Vorhanden(liste, "MMoloWeisen")) weisen = Wert(liste, "MMoloWeisen") == "1";
    }
    if (t.Modus == Differenzler) {
        schalter("bonusregel", t.Wertung.DiffBonusregel);
        schalter("offeneansage", t.Wertung.DiffOffen);
        schalter("diffganzoffen", t.Wertung.DiffGanzOffen);
        if (Vorhanden(liste, "anzrudiff"))
            t.Wertung.DiffRunden = static_cast<std::int32_t>(zahl("anzrudiff", 8));
        const long long modus = zahl("diffmode", -1);
        if (modus >= 0 && modus <= 3) t.Diff().DiffTrumpfRegel = static_cast<std::int32_t>(modus);
    }
    t.Regeln.WeisenErlaubt = weisen ? 1 : 0;
    t.Regeln.StoeckErlaubt = stoeck ? 1 : 0;
    t.ExpressWeis = express;
}

// The totals of the rounds played, and the Differenzler's table of announcements and points, each
// at the seat it belongs to on this program; the round is the last one logged.
void TTischNetz::SpielstandLaden() {
    TTisch& t = F.Tisch;
    const char* prefix = t.Modus == AlveraSchieber  ? "AlveraSchieber"
                         : t.Modus == Differenzler  ? "Differenzlerpu"
                         : t.Modus == MisereMolotow ? "MMoloPunkte"
                                                    : nullptr;
    if (!prefix) return;
    std::array<std::int32_t, 5> punkte{};
    int runde = 0;
    SpielerPunkteLaden(prefix, punkte, runde);
    for (int s = 1; s <= 4; ++s) t.MatchStand[s] = punkte[s];
    t.MatchStandVorRunde = t.MatchStand;
    t.Runde = runde;
    if (t.Modus != Differenzler) return;
    const auto& liste = F.Ablaufcode.AblaufcodeListe();
    auto& stand = t.Wertung.Differenzler;
    stand = {};
    for (int r = 1; r <= std::min(runde, 20); ++r)
        for (int index = 1; index <= 4; ++index) {
            const std::string name = "DiffDat_R" + std::to_string(r) + "_V" + std::to_string(index);
            if (!Vorhanden(liste, name)) continue;
            // Logged by the organiser, its seats mirrored.
            const int sitz = OrganisatorSitzHier(duzo::SitzGespiegeltIndex(1, index));
            std::string text = Wert(liste, name) + ",";
            std::int32_t feld[3] = {0, 0, 0};
            for (auto& f : feld) {
                const std::size_t komma = text.find(',');
                f = static_cast<std::int32_t>(Zahl(text.substr(0, komma), 0));
                text.erase(0, komma == std::string::npos ? text.size() : komma + 1);
            }
            stand.Tabelle[r][sitz] = {feld[0], feld[1], feld[2]};
        }
    for (int s = 1; s <= 4; ++s) stand.Summen[s] = punkte[s];
}

// A Coiffeur's score tables as the organiser logged them after its last round, each team's row on
// the team it is here; the round is that last round. Before the first round only the first dealer.
void TTischNetz::CoiffeurTabellenLaden() {
    const auto& liste = F.Ablaufcode.AblaufcodeListe();
    TTisch& t = F.Tisch;
    const long long form = Zahl(Wert(liste, "IstCoiffeur"), -1);
    if (form >= Kein && form <= LeerCoiff) t.Regeln.CoiffeurArt = static_cast<TCoiffeurTyp>(form);
    if (t.Modus != AlveraSchieber || t.Regeln.CoiffeurArt != Coiff2) return;
    TSchieber& sch = t.Schieber();
    int ersterGeber = 0;
    const long long wer = Zahl(Wert(liste, "werimersten"), 0);
    if (wer >= 1 && wer <= 4) {
        ersterGeber = OrganisatorSitzHier(static_cast<int>(wer));
        t.GebenKontext.CoiffeurErsterGeber = ersterGeber;
        F.Dienste.InfoPufferAnfuegen("Werimersten: " + std::to_string(wer) + "-" +
                                     std::to_string(F.Ablaufcode.SitzVersatz) + "=" +
                                     std::to_string(ersterGeber));
    }
    sch.SlalomRichtung = leer;
    t.Regeln.Zielpunkte = 2147483647;
    sch.CoiffeurjassPunkte = CoiffeurjassLeer();
    t.Runde = 0;
    // The organiser's team 1 (its seats 1 and 3) is team 2 here when the seats turn by an odd count.
    const bool gleichesTeam = OrganisatorSitzHier(1) % 2 == 1;
    for (int runde = 20; runde >= 1; --runde) {
        const std::string name = "CoiffPunkte_" + std::to_string(runde);
        if (!Vorhanden(liste, name)) continue;
        std::string text = Wert(liste, name);
        for (int k = 1; k <= 2; ++k)
            for (int c = 1; c <= kCoiffeurjassZeilen; ++c) {
                const std::size_t komma = text.find(',');
                if (komma == std::string::npos) throw std::runtime_error(name + " zu kurz");
                sch.CoiffeurjassPunkte[gleichesTeam ? k : 3 - k][c] =
                    static_cast<std::int32_t>(Zahl(text.substr(0, komma), -1));
                text.erase(0, komma + 1);
            }
        t.Runde = runde;
        break;
    }
    if (t.Runde == 0 && ersterGeber != 0) t.Spiel.Geber = ersterGeber;
    // The totals shown stand for the tables, as after each round.
    for (int s = 1; s <= 4; ++s)
        t.MatchStand[s] = CoiffeurjassTotal(sch.CoiffeurjassPunkte, sch.CoiffeurjassGegnerPunkte,
                                            sch.CoiffeurjassWertung, TeamVonSpieler(s));
    t.MatchStandVorRunde = t.MatchStand;
}

// The logged deals stand for the ones the organiser sent: the next round after the break is dealt
// from its log line on every program, as it would have been without the break. The organiser's
// next deal is drawn from the last one logged, as it was when the game broke off.
void TTischNetz::VerteilungenLaden() {
    const auto& liste = F.Ablaufcode.AblaufcodeListe();
    std::string letzte;
    int runde = 1;
    for (;; ++runde) {
        const std::string name = "VERTEILUNG_R" + std::to_string(runde);
        if (!Vorhanden(liste, name)) break;
        letzte = Wert(liste, name);
        FSpiel->GeloggteVerteilungUebernehmen(runde, letzte);
    }
    if (letzte.empty() || !FTcp->IstServer()) return;
    auto& erzeugt = F.Tisch.Geber.Verteilungen;
    erzeugt.LetzteErzeugt = letzte;
    erzeugt.LetzteErzeugtRunde = runde - 1;
}

// ---------------------------------------------------------------------------- the organiser

// A log of the same game kind, form and tournament number, played by exactly the people at the
// table and neither finished nor the running game. A broken or outdated log is deleted.
bool TTischNetz::PasstNichtFertigesSpiel(const std::string& datei, int modus, int coiffeurForm,
                                         int turnierNummer) {
    try {
        std::error_code ec;
        if (!fs::exists(datei, ec)) return false;
        auto loeschen = [&] {
            fs::remove(datei, ec);
            return false;
        };
        const std::vector<std::string> liste = DateiLesen(datei);
        const std::string code = Wert(liste, "KVCODE");
        if (code.empty()) return loeschen();
        if (code == F.Ablaufcode.SpielCode) return false;
        std::vector<std::string> namen;
        for (int s = 1; s <= 4; ++s)
            if (Vorhanden(liste, "TCPNamen" + std::to_string(s)))
                namen.push_back(Wert(liste, "TCPNamen" + std::to_string(s)));
        int verbunden = 0;
        for (int s = 1; s <= 4; ++s) {
            const std::string name = FTcp->SitzNamen[s];
            if (name.empty() || !FTcp->IstPositionVerbunden(FTcp->SitzPosition[s])) continue;
            ++verbunden;
            if (std::find(namen.begin(), namen.end(), common::AnsiZuUtf8(name)) == namen.end()) return false;
        }
        if (verbunden != static_cast<int>(namen.size())) return false;
        std::string wer;
        for (const auto& n : namen) wer += (wer.empty() ? "" : ", ") + n;
        F.Dienste.InfoPufferAnfuegen("Spiel " + code + " gefunden - Die gleichen Personen am Tisch: " + wer);
        // A Coiffeur log with a push where the last seat asked had to choose is broken.
        for (int runde = 1; runde <= 20; ++runde) {
            const std::string ctr = "CTR_R" + std::to_string(runde) + "_S53";
            if (Wert(liste, ctr) == "geschoben") {
                F.Dienste.InfoPufferAnfuegen("Coiffeurpatch " + ctr + "= geschoben => File löschen");
                return loeschen();
            }
        }
        if (Zahl(Wert(liste, "Modus"), -1) != modus || Zahl(Wert(liste, "IstCoiffeur"), -1) != coiffeurForm ||
            Zahl(Wert(liste, "Turnierspielnummer"), -1) != turnierNummer ||
            Wert(liste, "TCPNamen1") != common::AnsiZuUtf8(FTcp->SitzNamen[network::TTcp::ServerSitz]) ||
            Wert(liste, "SpielBeendet") == "1" || Wert(liste, "SpielGestartet") != "1")
            return false;
        const std::string version = Wert(liste, "AutoSpielVersion");
        if (version < kAutoSpielVersion) return loeschen();
        if (version > kAutoSpielVersion) return false;
        // Where each person sat: without it the game cannot be set out again.
        for (int s = 1; s <= 4; ++s)
            if (!Vorhanden(liste, "Sitz" + std::to_string(s))) return loeschen();
        return true;
    } catch (const std::exception&) {
        F.FehlerLog.FehlerLoggen("gleichepersonen");
        return false;
    }
}

std::string TTischNetz::FindeNichtFertigesSpiel(int modus, int coiffeurForm, int turnierNummer) {
    if (FTcp->EigenerSitz != network::TTcp::ServerSitz) return {};
    std::vector<std::string> dateien;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(F.DatenVerzeichnis + "spiele", ec))
        if (e.is_regular_file(ec) && e.path().filename().string().find("ablc.dat") != std::string::npos)
            dateien.push_back(e.path().string());
    // The directory's order is the names' order.
    std::sort(dateien.begin(), dateien.end());
    for (const auto& d : dateien)
        if (PasstNichtFertigesSpiel(d, modus, coiffeurForm, turnierNummer)) return d;
    return {};
}

bool TTischNetz::NichtFertigesSpielAnbieten(int modus, int coiffeurForm, int turnierNummer) {
    // Every program at the table must replay the log the same way.
    if (const std::string andere = AndereAutoSpielVersionen(); !andere.empty()) {
        InfoKanalSenden("Autospielversionen Versionsfehler", 0);
        InfoKanalSenden(std::string("Meine Version ") + network::kAutoSpielVersion, 0);
        InfoKanalSenden(andere, 0);
        return false;
    }
    const std::string datei = FindeNichtFertigesSpiel(modus, coiffeurForm, turnierNummer);
    if (datei.empty()) return false;
    std::string name = PositionsName(1);
    if (name.empty()) name = "Der Spielorganisator";
    N.InfoAnAlle("Ein nicht fertig gespieltes Spiel wurde gefunden. " + name +
                 " entscheidet, ob das Spiel geladen werden soll.");
    InfoKanalSenden("Nicht fertiges Spiel gefunden. Starten?", 0);
    F.Tisch.SetzeStatusBox("Ein nicht fertiges Spiel wurde gefunden.");
    if (!platform::messageBoxYesNo(F.Edition.Produktname(),
                                   "Dein Duzo hat ein nicht fertig gespieltes Spiel gefunden.\r\n"
                                   "Soll das Spiel geladen werden?",
                                   true)) {
        InfoKanalSenden("NEIN", 0);
        N.InfoAnAlle(name + " will das Spiel nicht laden.");
        return false;
    }
    InfoKanalSenden("JA", 0);
    SpielDatenVomServerLaden(datei);
    N.InfoAnAlle(name + " hat das Spiel geladen.");
    return true;
}

void TTischNetz::SpielDatenVomServerLaden(const std::string& datei) {
    std::error_code ec;
    if (!FTcp->IstServer() || !fs::exists(datei, ec)) return;
    InfoKanalSenden("Server - Spieldaten werden geladen", 0);
    F.Dienste.InfoPufferAnfuegen("Server - Spieldaten werden geladen " + fs::path(datei).filename().string());
    // The game just set up in its place is given up: its short log is no game to offer later.
    const std::string aufgegeben = F.Ablaufcode.DateiName();
    FSpiel->SendeSpielLaden();
    F.Tisch.set_state(24, LadeSpielDaten);
    F.Tisch.NeuesSpielStarten(false);
    F.Ablaufcode.AblaufcodeLoeschen();
    std::vector<std::string> liste = DateiLesen(datei);
    F.Ablaufcode.ListeErsetzen(liste);
    // The loaded game's code names the log from here on.
    F.Ablaufcode.SpielCode = Wert(liste, "KVCODE");
    if (!aufgegeben.empty() && fs::path(aufgegeben).filename() != fs::path(datei).filename())
        fs::remove(aufgegeben, ec);
    // A new table game number: the cards of the broken-off game cannot match the loaded one.
    const int alt = F.Tisch.NetzSpielNummer;
    int neu = alt;
    for (std::uint32_t z = F.Uhr.GetTickCount(); neu == alt; z = z * 1103515245u + 12345u)
        neu = static_cast<int>((z >> 8) % 500) + 100;
    F.Tisch.NetzSpielNummer = neu;
    FSpiel->SendeNetzSpielNummer(neu);
    std::vector<std::string> ansi;
    ansi.reserve(liste.size());
    for (const auto& z : liste) ansi.push_back(common::Utf8ZuAnsi(z));
    FSpiel->SendeSpielDatensaetze(ansi);
    FSpiel->LadenStarten();
}

}  // namespace duzo::shell
