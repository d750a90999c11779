/*
 * Moves files between players in numbered chunks and files them on disk. A code of 32 hex digits
 * of MD5 plus the decimal size names a file in the jobs, the offers, the data and the chunk map.
 * An offer waits in dat/J until DownloadDateiListe puts the question; acceptance creates a job in
 * p2pjobs.txt and starts DateiHolen. WortVerarbeiten takes the routed words: DatenKommenAn writes
 * each chunk and then its map mark, and each answer sets off the next requests. Once the map is
 * full, Fertigstellen compares the MD5 and Ablegen files a copy. Open requests, mirrors and answer
 * times live in memory only.
 */
#include "kvonline/peer/dateitausch.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/ansitext.h"
#include "common/md5.h"
#include "common/meininifile.h"
#include "common/texte.h"
#include "platform/clock.h"

namespace fs = std::filesystem;

namespace kvonline::peer {

namespace {

// Upper case and without the dot: IstUnsichererDateityp folds the name's ending to upper case and
// compares exactly, so an entry in lower case would match nothing.
constexpr std::string_view kUnsicher[] = {
    "ADE", "ADP", "ASX", "BAS", "BAT", "CHM", "CMD", "COM", "CPL", "CRT", "EXE", "HLP", "HTA", "INF", "INS",
    "ISP", "JS", "JSE", "LNK", "MDA", "MDB", "MDE", "MDT", "MDW", "MDZ", "MSC", "MSI", "MSP", "MST", "OPS",
    "PCD", "PIF", "PRF", "REG", "SCF", "SCR", "SCT", "SHB", "SHS", "URL", "VB", "VBE", "VBS", "WSC", "WSF",
    "WSH",
    // Linux: shell scripts, desktop launchers, AppImages, Java archives, Python and Perl scripts,
    // packages.
    "SH", "BASH", "DESKTOP", "APPIMAGE", "JAR", "PY", "PL", "RUN", "BIN", "DEB", "RPM", "KSH", "CSH"};

// symlink_status looks at the link itself, so a link whose target is gone still counts. A missing
// path gives false.
bool IstLink(const fs::path& p) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(p, ec));
}

// A file that cannot be opened gives an empty string, which Karte takes as a map without chunks.
std::string Lesen(const std::string& pfad) {
    std::ifstream ein(pfad, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), {}};
}

}  // namespace

// Upper-case hex digits for the MD5, then 1 to 18 decimal digits for a size above 0. Codes become
// file names and ini sections, so the strict alphabet also keeps separators, dots and brackets out
// of those. Lower-case hex digits are refused.
bool IstDateiCode(std::string_view code) {
    if (code.size() <= 32 || code.size() > 32 + 18) return false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (i < 32 ? !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F'))
                   : !std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    return CodeGroesse(code) > 0;
}

// Returns 0 for a malformed size as well as for a size of zero. At most 18 digits are read, so the
// largest value, 999999999999999999, still fits into 64 bits and the multiplication cannot
// overflow.
std::int64_t CodeGroesse(std::string_view code) {
    if (code.size() <= 32 || code.size() > 32 + 18) return 0;
    std::int64_t n = 0;
    for (char c : code.substr(32)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// Chunks count from 0. The "- 1" keeps an exact multiple from getting an empty chunk at its end: 2
// * kChunkGroesse bytes end with chunk 1, one byte more with chunk 2. An empty file gives -1, so a
// loop up to the last chunk does not run.
std::int64_t LetzterChunk(std::int64_t groesse) {
    return groesse <= 0 ? -1 : (groesse - 1) / kChunkGroesse;
}

// Without a dot the whole name is taken as the ending, so a file called just "run" is refused like
// "x.run". With several dots the last one decides: "foto.jpg.sh" counts as "SH".
bool IstUnsichererDateityp(std::string_view name) {
    const auto punkt = name.rfind('.');
    std::string ext(punkt == std::string_view::npos ? name : name.substr(punkt + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::toupper(c); });
    return std::find(std::begin(kUnsicher), std::end(kUnsicher), ext) != std::end(kUnsicher);
}

// Either an execute bit or the ending is enough. fs::status follows a link, so the bits are the
// target's.
bool IstUnsichereDatei(const std::string& pfad) {
    std::error_code ec;
    const auto rechte = fs::status(pfad, ec).permissions();
    // The check of ec has to come first: after an error the permissions are perms::unknown, in
    // which the execute bits are set as well.
    const bool ausfuehrbar =
        !ec && (rechte & (fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)) !=
                   fs::perms::none;
    return ausfuehrbar || IstUnsichererDateityp(fs::path(pfad).filename().string());
}

// Keeps what follows the last "\", "/" or ":", so Windows paths and drive letters fall away too:
// "C:\tmp\-a.txt" becomes "a.txt". The result is never empty and never "." or "..", so it can be
// appended to a folder.
std::string SaubererDateiname(std::string_view name) {
    const auto trenner = name.find_last_of("\\/:");
    if (trenner != std::string_view::npos) name = name.substr(trenner + 1);
    std::string s;
    // The cast to unsigned char matters: with a signed char the bytes from 128 up would be
    // negative and umlauts would be dropped as control characters.
    for (char c : name)
        if (static_cast<unsigned char>(c) >= 32 && c != 127) s += c;
    // A leading "-" would read as an option to whatever opens the file.
    while (!s.empty() && (s.front() == '-' || s.front() == ' ')) s.erase(0, 1);
    if (s.empty() || s == "." || s == "..") return "Datei";
    return s;
}

// A name that is a single path component is kept unchanged, so the folder shows the player as
// written. Otherwise only its ASCII letters and digits are sure to stay, as in "a/b" giving "ab",
// and a name of which nothing is left, such as "..", becomes "A".
std::string SenderOrdnerName(std::string_view sender) {
    const bool einzeln = !sender.empty() && sender.find_first_of("\\/:") == std::string_view::npos &&
                         sender != "." && sender != ".." &&
                         std::none_of(sender.begin(), sender.end(),
                                      [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
    if (einzeln) return std::string(sender);
    std::string s;
    for (char c : sender)
        if (std::isalnum(static_cast<unsigned char>(c))) s += c;
    return s.empty() ? "A" : s;
}

// Whom to ask for each chunk of one round: 0 is the fastest source, 1 the second. tb and tc are
// their mean answer times in ms, tc is negative without a second source. Each request adds an
// assumed 200 ms to its source, and the one with less load gets the next until both reach 1000.
// Alone, a source at 0 ms gets 5 requests; tb 0 and tc 300 give 0,0,1,0,1,0,1,0,1. The first
// request is given out whatever the times, so a slow source still gets one.
std::vector<int> QuellenFolge(std::int64_t tb, std::int64_t tc) {
    std::vector<int> folge{0};
    tb += 200;
    if (tc >= 0 && tb >= 0) {
        while (tb < 1000 || tc < 1000) {
            if (tc < tb) {
                folge.push_back(1);
                tc += 200;
            } else {
                folge.push_back(0);
                tb += 200;
            }
        }
    } else {
        for (; tb < 1000; tb += 200) folge.push_back(0);
    }
    return folge;
}

// One decimal place, cut off and not rounded. The limits belong to the smaller unit: 1024 gives
// "1024Bytes", 1536 "1.5KB", 1048576 "1024.0KB" and 1572864 "1.5MB".
std::string GroessenText(std::int64_t groesse) {
    if (groesse <= 1024) return std::to_string(groesse) + "Bytes";
    const std::int64_t einheit = groesse <= 1048576 ? 1024 : 1048576;
    return std::to_string(groesse / einheit) + "." + std::to_string((groesse % einheit) * 10 / einheit) +
           (einheit == 1024 ? "KB" : "MB");
}

TDateiTausch::TDateiTausch(TNetzDienste& dienste, TDateiTauschVersand& versand) : D(dienste), V(versand) {}

// Keys that are not in the file take the defaults, 16 channels and switched on. After an exception
// the members not yet read keep their values.
void TDateiTausch::EinstellungenLaden() {
    try {
        common::TMeinIniFile ini(Ordner() + "Einstellungen/p2pIni.txt");
        MaxChannels = ini.ReadInteger("Einstellungen", "MaxChannels", 16);
        Aktiv = ini.ReadBool("Einstellungen", "Aktiv", true);
    } catch (...) {
        D.ExceptionProtokollieren("P2P_LadenIni");
    }
}

// Only MaxChannels is written back; a change of Aktiv in memory does not reach the file from here.
void TDateiTausch::EinstellungenSpeichern() {
    try {
        common::TMeinIniFile ini(Ordner() + "Einstellungen/p2pIni.txt");
        ini.WriteInteger("Einstellungen", "MaxChannels", MaxChannels);
        ini.UpdateFile();
    } catch (...) {
        D.ExceptionProtokollieren("P2P_SpeichernIni");
    }
}

// The player whose offer was accepted for this code, or empty without a job. It is read from the
// file at each call, so it must be asked for before JobLoeschen takes the section away.
std::string TDateiTausch::JobSpieler(const std::string& code) {
    return common::TMeinIniFile(D.DatenOrdner() + "p2pjobs.txt").ReadString(code, "v", "");
}

// Ends the job on disk and forgets where the next round would go on. The entry in Jobs is left to
// the callers, which erase it themselves right afterwards.
void TDateiTausch::JobLoeschen(const std::string& code) {
    Log("P2P_Clear f=" + code);
    common::TMeinIniFile jobs(D.DatenOrdner() + "p2pjobs.txt");
    jobs.EraseSection(code);
    jobs.UpdateFile();
    NaechsterChunk.erase(code);
}

// Asks one source for chunk n and notes the time. WortVerarbeiten refuses chunks that have no such
// entry, so the request is entered before it is sent. The entry also remains when sending fails
// and then lapses like an unanswered one. Asking the same source for the same chunk again restarts
// its time.
bool TDateiTausch::ChunkAnfordern(const std::string& quelle, const std::string& code, std::int64_t n) {
    try {
        Quellen[quelle].Offen[{code, n}] = platform::tickCount64();
        return V.SendeDatenPaketAn(quelle, "GPC&" + std::to_string(n) + "&" + code);
    } catch (...) {
        D.ExceptionProtokollieren("P2P_GPC v=" + quelle + " p=" + std::to_string(n) + " h=" + code);
        return false;
    }
}

// Takes the answered request off the list and folds its time into the source's mean, half old and
// half new: a mean of 400 ms and an answer after 100 ms give 250. A chunk that was not asked of
// this source changes no mean.
void TDateiTausch::AntwortAuswerten(const std::string& quelle, const std::string& code, std::int64_t n) {
    const std::uint64_t jetzt = platform::tickCount64();
    auto q = Quellen.find(quelle);
    if (q != Quellen.end()) {
        auto offen = q->second.Offen.find({code, n});
        if (offen != q->second.Offen.end()) {
            q->second.Mittel = (q->second.Mittel + static_cast<std::int64_t>(jetzt - offen->second)) / 2;
            q->second.Offen.erase(offen);
        }
    }
    AnfragenVerfallen();
}

void TDateiTausch::AnfragenVerfallen() {
    const std::uint64_t jetzt = platform::tickCount64();
    // Requests without an answer for 10 s are dropped and slow their source down.
    for (auto& [name, quelleDaten] : Quellen)
        for (auto it = quelleDaten.Offen.begin(); it != quelleDaten.Offen.end();) {
            if (jetzt - it->second > 10000) {
                // One lapse lifts a mean of 0 to 5000 and a second one to 7500. Both are over the
                // 1500 ms limit in DateiHolen, which then waits until this source has no open
                // request before asking it again.
                quelleDaten.Mittel = (quelleDaten.Mittel + 10000) / 2;
                it = quelleDaten.Offen.erase(it);
            } else {
                ++it;
            }
        }
}

// Asks the given players once per code whether they have the file too. The player of the job is
// left out, since DateiHolen counts that one as a source anyway.
void TDateiTausch::MirrorSuchen(const std::string& code, const std::vector<std::string>& spieler) {
    if (Mirrors.count(code)) return;
    // The empty entry has two uses: it stops a second search for this code, and it is what lets
    // the "PM1" answers in, which WortVerarbeiten ignores for a code without an entry.
    Mirrors[code];
    const std::string v = JobSpieler(code);
    for (const auto& s : spieler)
        if (s != v) V.SendeDatenPaketAn(s, "PM&" + code);
}

// Once the list is empty the entry goes as well, so a later DateiHolen may start a new search.
void TDateiTausch::MirrorLoeschen(const std::string& quelle, const std::string& code) {
    const auto m = Mirrors.find(code);
    if (m == Mirrors.end()) return;
    m->second.erase(std::remove(m->second.begin(), m->second.end(), quelle), m->second.end());
    if (m->second.empty()) Mirrors.erase(m);
}

// One round of requests for a file: finds the missing chunks, ranks the sources that are present
// and spreads the requests by QuellenFolge. It does nothing while the exchange is off, not
// permitted at the moment, or without a job. It is called again after each stored chunk, which
// keeps the download going.
void TDateiTausch::DateiHolen(const std::string& code) {
    try {
        if (!Aktiv || !V.JetztErlaubt() || !JobDa(code)) return;
        // Lapsed requests have to go before the open ones are collected, otherwise a lost chunk
        // would still count as under way and not be asked for again.
        AnfragenVerfallen();
        const std::int64_t letzter = LetzterChunk(CodeGroesse(code));
        const std::string v = JobSpieler(code);
        const std::string karte = Karte(code).Bytes;
        // The chunks of this file asked of any source, so that two sources are not asked for the
        // same one.
        std::set<std::int64_t> offen;
        for (const auto& [name, q] : Quellen)
            for (const auto& [schluessel, tick] : q.Offen)
                if (schluessel.first == code) offen.insert(schluessel.second);
        // The map reaches only as far as the highest chunk received, so a number past its end is
        // missing as well: with map "101", chunks 1, 3 and everything above 3 are missing.
        const auto fehlt = [&](std::int64_t n) {
            return !(n < static_cast<std::int64_t>(karte.size()) &&
                     karte[static_cast<std::size_t>(n)] == '1');
        };
        // fehlend counts all chunks not here, frei only those not asked for either. frei limits
        // the loop below, whose search for the next free chunk would not end if there were none.
        std::int64_t fehlend = 0, frei = 0;
        for (std::int64_t n = 0; n <= letzter; ++n)
            if (fehlt(n)) {
                ++fehlend;
                if (!offen.count(n)) ++frei;
            }
        // Other players are searched for only from 130 chunks on, and only while more than 64 are
        // still missing.
        if (letzter > 128 && fehlend > 64) MirrorSuchen(code, V.TauschPartner());
        // The present sources, fastest first; a source not asked yet starts at 0 ms, so that every
        // mirror gets its turn.
        const auto gefunden = Mirrors.find(code);
        std::vector<std::string> kandidaten =
            gefunden != Mirrors.end() ? gefunden->second : std::vector<std::string>{};
        // The player of the job comes last, and the sort is stable, so with equal times the
        // mirrors are asked first. A player who is in the list twice is taken once, as otherwise
        // one source could fill both places of QuellenFolge.
        kandidaten.push_back(v);
        std::vector<std::pair<std::int64_t, std::string>> da;
        for (const auto& k : kandidaten) {
            if (!V.IstDa(k) ||
                std::any_of(da.begin(), da.end(), [&](const auto& d) { return d.second == k; }))
                continue;
            const auto q = Quellen.find(k);
            da.emplace_back(q == Quellen.end() ? 0 : q->second.Mittel, k);
        }
        std::stable_sort(da.begin(), da.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        if (da.empty()) return;
        // With a mean above 1500 ms QuellenFolge yields a single request. Together with this line
        // such a source has one request open at a time, counting those for other files.
        if (da[0].first > 1500 && !Quellen[da[0].second].Offen.empty()) return;
        // -1 tells QuellenFolge that there is no second source.
        const auto folge = QuellenFolge(da[0].first, da.size() > 1 ? da[1].first : -1);
        // Goes on where the last round stopped, or at chunk 0 for a file not asked for yet or
        // after a reload by Downloaden.
        std::int64_t n = NaechsterChunk.count(code) ? NaechsterChunk[code] : 0;
        std::int64_t gefragt = 0;
        for (int wer : folge) {
            if (gefragt >= frei) break;
            // The next chunk neither here nor asked for; after the last, the holes from the start.
            while (!fehlt(n) || offen.count(n)) n = n >= letzter ? 0 : n + 1;
            // A failed send ends the round. n is not advanced then, so the position stored below
            // is still this chunk.
            if (!ChunkAnfordern(da[static_cast<std::size_t>(wer)].second, code, n)) break;
            offen.insert(n);
            ++gefragt;
            n = n >= letzter ? 0 : n + 1;
        }
        NaechsterChunk[code] = n;
    } catch (...) {
        D.ExceptionProtokollieren("P2P_GetFile");
    }
}

// Puts the file into the send folder and offers it as "WDD". The fields must keep the order in
// which AngebotEmpfangen reads them: personal code, file code up to "&", name, size, times, info.
// Returns false for an empty recipient, when the file cannot be provided, or when sending fails.
bool TDateiTausch::AngebotSenden(const std::string& empfaenger, const std::string& pfad,
                                 const std::string& info) {
    try {
        if (empfaenger.empty()) return false;
        const std::string code = ZumSendenBereitstellen(pfad);
        if (code.empty()) return false;
        // The personal code is the community's (kvonline/community, PersCodeVon).
        return V.SendeDatenPaketAn(
            empfaenger,
            "WDD&" + LaengenFeld("") + code + "&" + LaengenFeld(fs::path(pfad).filename().string()) +
                LaengenFeld(std::to_string(CodeGroesse(code))) +
                LaengenFeld(DateiZeitText(Ordner() + "snt/" + code + ".dat")) + LaengenFeld(info));
    } catch (...) {
        D.ExceptionProtokollieren("P2P_SendeDieDatei n=" + empfaenger + " d=" + pfad);
        return false;
    }
}

// Stores an offer as an open question or, when the file is here already, notes it without one. A
// blocked sender is answered "BKD" and a refused file type "KUD"; an incomplete or contradictory
// offer is dropped without an answer. Nothing is written before all these checks are passed.
void TDateiTausch::AngebotEmpfangen(const std::string& sender, const std::string& rest) {
    std::size_t pos = 0;
    std::string persCode, name, groesse, zeiten, info;
    if (!LaengenFeldLesen(rest, pos, persCode)) return;
    // VertrauterAbsender skips only the two block checks; the checks of the fields and of the file
    // type below apply to this sender too.
    if (sender != VertrauterAbsender) {
        if (!persCode.empty() && !V.DateienVonAnnehmen(persCode)) {
            D.ProtokollZeile(0, sender + " sendet Datei - wir blocken");
            V.SendeDatenPaketAn(sender, "BKD");
            return;
        }
        if (V.AdminGesperrt(sender)) {
            D.ProtokollZeile(0, sender + " sendet Datei - wir ADMIN-blocken");
            V.SendeDatenPaketAn(sender, "BKD");
            return;
        }
    }
    const auto und = rest.find('&', pos);
    if (und == std::string::npos) return;
    const std::string code = rest.substr(pos, und - pos);
    // The fields are read inside the condition, each call moving pos on, so their order there is
    // the order on the wire. The size field must equal the digits at the end of the code, or the
    // offer contradicts itself.
    pos = und + 1;
    // The sender's name is a section of the offer file: no brackets, no line breaks.
    if (!IstDateiCode(code) || !LaengenFeldLesen(rest, pos, name) || !LaengenFeldLesen(rest, pos, groesse) ||
        !LaengenFeldLesen(rest, pos, zeiten) || !LaengenFeldLesen(rest, pos, info) ||
        groesse != std::to_string(CodeGroesse(code)) || sender.empty() ||
        sender.find_first_of("[]\r\n") != std::string::npos)
        return;
    // Blocking files of a player (option "D") is the community's (kvonline/community).
    if (D.WerteDatei().ReadBool("Einstellungen", "UnsichereDateien", true) &&
        IstUnsichererDateityp(SaubererDateiname(name))) {
        // The type is judged on the shortened name, the one under which Ablegen would file it,
        // while the message shows the name as it was sent.
        D.ProtokollZeile(0, sender + "sendet unsicheren DateiTyp " + name);
        D.ProtokollZeile(0, "Wir lehnen solche Dateien ab.");
        V.SendeDatenPaketAn(sender, "KUD");
        return;
    }
    std::error_code ec;
    const std::int64_t gr = CodeGroesse(code);
    // A missing file gives -1, which equals no offered size, since the size in a valid code is
    // above 0.
    const auto groesseVon = [&](const fs::path& p) {
        std::error_code e;
        const auto n = fs::file_size(p, e);
        return e ? std::int64_t{-1} : static_cast<std::int64_t>(n);
    };
    // The offer's fields under the sender's section.
    const auto angebotSchreiben = [&](common::TMeinIniFile& ini) {
        ini.WriteString(sender, "dn", name);
        ini.WriteString(sender, "gr", groesse);
        ini.WriteString(sender, "fcod", code);
        ini.WriteString(sender, "ft", zeiten);
        ini.WriteString(sender, "info", info);
        ini.WriteString(sender, "tim", common::DatumZeitText(D.ServerZeitGMT()));
        ini.UpdateFile();
    };
    // Already here: a received file of that size, or complete data waiting to be filed.
    const std::string dDatei = Ordner() + "dat/D" + code + ".txt";
    if (fs::exists(dDatei, ec)) {
        common::TMeinIniFile fertig(dDatei);
        // "en" is the name under which the file was filed. This sender's section counts first,
        // then that of any other player who sent the same file.
        std::string en = fertig.ReadString(sender, "en", "");
        for (const auto& abschnitt : fertig.ReadSections())
            if (en.empty()) en = fertig.ReadString(abschnitt, "en", "");
        const bool abgelegt =
            !en.empty() && groesseVon(Ordner() + "rec/AlleDateien/" + SaubererDateiname(en)) == gr;
        const bool daten = !abgelegt && groesseVon(DatenPfad(code)) == gr;
        if (abgelegt || daten) {
            // Notes the name for this sender too, so that the next offer from the same player
            // finds it directly.
            fertig.WriteString(sender, "en", en);
            // Must come before Ablegen, which opens the same D file on its own, reads this
            // sender's times from it and adds the filed name.
            angebotSchreiben(fertig);
            if (daten && common::MD5VonDatei(DatenPfad(code)) == code.substr(0, 32))
                Ablegen(sender, DatenPfad(code), code, name);
            return;
        }
    }
    // One file per code with a section per sender. An offer repeated by the same sender keeps the
    // "WDD" mark that DownloadDateiListe has set, so the question is not put a second time.
    common::TMeinIniFile angebot(Ordner() + "dat/J" + code + ".txt");
    angebotSchreiben(angebot);
    V.AngeboteAnzeigen();
}

// Deals with at most one unanswered offer per call and returns whether there was one. With
// nurPruefen no question is asked and the offer is merely reported, except that one from
// VertrauterAbsender is accepted at once in this mode too.
bool TDateiTausch::DownloadDateiListe(bool nurPruefen) {
    // A question is open (its box runs the loop): the next run asks the next offer.
    static bool laeuft = false;
    if (laeuft) return false;
    struct TLauf {
        // The destructor resets the flag on each way out, an exception included; otherwise no
        // offer would be asked about again in this run.
        TLauf() { laeuft = true; }
        ~TLauf() { laeuft = false; }
    } lauf;
    try {
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(Ordner() + "dat", ec)) {
            const std::string n = e.path().filename().string();
            // Only the J files hold open offers; those of finished downloads have been renamed to
            // D and are passed over.
            if (n.size() < 5 || n[0] != 'J' || n.substr(n.size() - 4) != ".txt") continue;
            common::TMeinIniFile angebot(e.path().string());
            for (const auto& s : angebot.ReadSections()) {
                const std::string dn = angebot.ReadString(s, "dn", ""),
                                  code = angebot.ReadString(s, "fcod", "");
                if (angebot.ReadInteger(s, "WDD", 0) != 0 || dn.empty() || !IstDateiCode(code)) continue;
                const bool vertraut = !VertrauterAbsender.empty() && s == VertrauterAbsender;
                if (nurPruefen && !vertraut) return true;
                // The mark is set and written before the question appears, so an offer is asked
                // about once, even if the program ends while the box is open.
                angebot.WriteInteger(s, "WDD", static_cast<int>(D.ServerZeitGMT()));
                angebot.UpdateFile();
                const std::string eintrag = dn + ", " + GroessenText(CodeGroesse(code));
                const std::string info = angebot.ReadString(s, "info", "");
                if (vertraut || V.DateiAnnehmen(s, eintrag, info.empty() ? "keine Infos" : info)) {
                    Log("P2P_DownloadDateiListe Ich will Datei v=" + s + " d=" + eintrag);
                    D.ProtokollZeile(0, "Ja, ich will die Datei.");
                    // The job has to exist before DateiHolen, which returns at once without one.
                    JobHinzufuegen(s, code);
                    DateiNameMerken(code, dn);
                    DateiHolen(code);
                } else {
                    Log("P2P_DownloadDateiListe Ich will Datei NICHT v=" + s + " d=" + eintrag);
                    D.ProtokollZeile(0, "Nein, ich will die Datei nicht.");
                }
                return true;
            }
        }
    } catch (...) {
        D.ExceptionProtokollieren("P2P_DownloadDateiListe");
    }
    return false;
}

// Dispatches the routed words of the exchange. "WDD", "GPC", the three refusals, "P2P" and "PCK"
// have formats of their own; the words handled after them begin with a file code, and without a
// valid one they are ignored.
void TDateiTausch::WortVerarbeiten(const std::string& sender, const std::string& wort,
                                   const std::string& rest) {
    try {
        if (wort == "WDD") {
            AngebotEmpfangen(sender, rest);
            return;
        }
        if (wort == "GPC") {
            // Routed texts are UTF-8 here and Windows-1252 on the wire: the chunk's bytes are taken
            // as Windows-1252, which carries every byte through both ways.
            const std::string antwort = ChunkAnfrage(rest);
            if (!antwort.empty()) V.SendeDatenPaketAn(sender, common::AnsiZuUtf8(antwort));
            return;
        }
        if (wort == "BKD" || wort == "KUD" || wort == "NFP") {
            V.AblehnungZeigen(sender, wort);
            return;
        }
        if (wort == "P2P") {
            int t = 2;
            // t is set again because the failed read may have changed it; an unreadable state
            // counts as 2.
            if (!common::GanzeZahlLesen(rest, t)) t = 2;
            V.P2PZustandSetzen(sender, t);
            return;
        }
        if (wort == "PCK") {
            // Read by DatenPruefen. It is set before the checks, so a chunk that is then refused
            // counts as traffic too.
            LetzteDaten = platform::tickCount64();
            // Turned back to Windows-1252 before anything is measured: in UTF-8 a byte above 127
            // takes more than one byte, and DatenKommenAn compares the exact length of the chunk.
            const std::string roh = common::Utf8ZuAnsi(rest);
            // The form is "<n>&<MD5>&<size>&<bytes>". Only the first three "&" are looked for,
            // because the bytes may contain more of them. A separator that is not found passes
            // npos on to the next, so testing the last one is enough.
            const auto a = roh.find('&');
            const auto b = a == std::string::npos ? a : roh.find('&', a + 1);
            const auto c = b == std::string::npos ? b : roh.find('&', b + 1);
            if (c == std::string::npos) return;
            const std::string code = roh.substr(a + 1, b - a - 1) + roh.substr(b + 1, c - b - 1);
            std::int64_t n = -1;
            if (!IstDateiCode(code) || !common::GanzeZahlLesen(roh.substr(0, a), n)) return;
            // A chunk is taken only from the source it was asked of, as long as the request stands.
            const auto q = Quellen.find(sender);
            if (q == Quellen.end() || !q->second.Offen.count({code, n})) {
                Log("P2P_DatenKommenAn nicht angefragt v=" + sender + " f=" + code +
                    " n=" + std::to_string(n));
                return;
            }
            // Closes the request before the chunk is stored, so that DateiHolen below may ask for
            // the same chunk again if storing it failed.
            AntwortAuswerten(sender, code, n);
            const std::string ziel = DatenKommenAn(sender, roh, FNamen.count(code) ? FNamen[code] : "Datei");
            // Empty stands for "not finished yet" as well as for a failure, and in both cases the
            // next round starts. After a wrong MD5 the job still stands while data and map are
            // gone, so the download begins anew.
            if (!ziel.empty()) {
                Abgelegt.push_back(ziel);
                JobLoeschen(code);
                Jobs.erase(code);
            } else {
                DateiHolen(code);
            }
            return;
        }
        const std::string code = rest.substr(0, rest.find('&'));
        if (!IstDateiCode(code)) return;
        // A player asks whether we have the file too. Without it, or with "p2pMirror" off, nothing
        // is answered.
        if (wort == "PM") {
            std::error_code ec;
            if (D.WerteDatei().ReadBool("Einstellungen", "p2pMirror", true) &&
                (fs::exists(Ordner() + "snt/" + code + ".dat", ec) || fs::exists(DatenPfad(code), ec)))
                V.SendeDatenPaketAn(sender, "PM1&" + code);
        } else if (wort == "PM1") {
            // Only an answer to our own query counts: nobody makes itself a mirror unasked, and a
            // code without a query keeps its search to come.
            const auto m = Mirrors.find(code);
            if (m != Mirrors.end() &&
                std::find(m->second.begin(), m->second.end(), sender) == m->second.end())
                m->second.push_back(sender);
        } else if (wort == "FNF" || wort == "FWAIT" || wort == "NM") {
            // All three words mean that this player will not deliver the file now: "NM" has the
            // exchange off, "FWAIT" may not at the moment, "FNF" does not have the file.
            MirrorLoeschen(sender, code);
            if (wort == "NM") V.P2PZustandSetzen(sender, 0);
            // Only the entry in memory goes. The job stays in p2pjobs.txt, and JobsLaden can take
            // it up again later.
            if (wort == "FWAIT" && Jobs.count(code) && Jobs[code] == sender) {
                Log("P2P_Wait p2pJob.Delete" + code + "=" + sender);
                Jobs.erase(code);
            }
            // Only the player who offered the file ends the job for good with "FNF". The same word
            // from a mirror costs just that mirror.
            if (wort == "FNF" && sender == JobSpieler(code)) {
                Log("P2P_FileNotFound v=" + sender + " f=" + code);
                JobLoeschen(code);
                Jobs.erase(code);
            }
        }
    } catch (...) {
        D.ExceptionProtokollieren("P2P_" + wort + " v=" + sender);
    }
}

// Ends with "/", as callers append names directly. DatenOrdner has to end with one too, since
// "p2pjobs.txt" is appended to it in the same way.
std::string TDateiTausch::Ordner() {
    return D.DatenOrdner() + "p2p/";
}

// Appends one line with the server time. Errors are caught here, so that a failed log entry does
// not break off the caller's work.
void TDateiTausch::Log(const std::string& text) {
    try {
        const std::string pfad = Ordner() + "log/p2plogs.txt";
        {
            // The inner block closes the stream, so that the size taken below includes this line.
            std::ofstream aus(pfad, std::ios::binary | std::ios::app);
            aus << common::DatumZeitText(D.ServerZeitGMT()) << " " << text << "\r\n";
        }
        std::error_code ec;
        // Above 128000 bytes the log becomes p2plogs_old.txt, replacing the previous old one. On
        // an error file_size returns the largest value, which would pass the comparison, hence the
        // test of ec.
        if (fs::file_size(pfad, ec) > 128000 && !ec) fs::rename(pfad, Ordner() + "log/p2plogs_old.txt", ec);
    } catch (...) {
        D.ExceptionProtokollieren("p2plog s=" + text);
    }
}

// The empty first entry is the exchange folder itself. The log line comes last because its folder
// is created here; folders that exist already are left as they are.
void TDateiTausch::VerzeichnisseErzeugen() {
    std::error_code ec;
    for (const char* o : {"", "log", "rec", "rec/GesendetVon", "rec/AlleDateien", "rec/neu", "snt", "dat",
                          "Einstellungen", "key"})
        fs::create_directories(Ordner() + o, ec);
    Log("Dirs erzeugt");
}

// Reads the whole file for the MD5, so it takes time with large ones. Empty for a missing,
// unreadable or empty file, which therefore cannot be offered.
std::string TDateiTausch::DateiCode(const std::string& pfad) {
    std::error_code ec;
    const auto groesse = fs::file_size(pfad, ec);
    if (ec || groesse == 0) return {};
    return common::MD5VonDatei(pfad) + std::to_string(groesse);
}

// Copies the file to snt/<code>.dat, from where ChunkAnfrage serves it. The original may then be
// changed or deleted without touching a running transfer. Returns the code, or empty when the file
// is refused, empty or not copied.
std::string TDateiTausch::ZumSendenBereitstellen(const std::string& pfad) {
    if (D.WerteDatei().ReadBool("Einstellungen", "UnsichereDateien", true) && IstUnsichereDatei(pfad)) {
        Log("P2P_SendeDieDatei unsicher d=" + pfad);
        return {};
    }
    const std::string code = DateiCode(pfad);
    if (code.empty()) return {};
    const std::string kopie = Ordner() + "snt/" + code + ".dat";
    std::error_code ec;
    // A copy already there is computed anew, not just looked for: one that was cut off or altered
    // no longer gives its own code and is replaced.
    if (!fs::exists(kopie, ec) || DateiCode(kopie) != code) {
        fs::remove(kopie, ec);
        if (!fs::copy_file(pfad, kopie, ec)) {
            Log("P2P_SendeDieDatei CopyFile Error " + pfad + " -> " + kopie);
            return {};
        }
    }
    return code;
}

// Answers "<n>&<code>" with the chunk as "PCK" or with the reason why not: "NM", "FWAIT" or "FNF".
// A malformed request gives an empty string, and the caller then sends nothing.
std::string TDateiTausch::ChunkAnfrage(const std::string& rest) {
    const auto und = rest.find('&');
    // At most 18 digits, so that std::stoll below cannot overflow.
    if (und == std::string::npos || und == 0 || und > 18) return {};
    const std::string nText = rest.substr(0, und), code = rest.substr(und + 1);
    if (!std::all_of(nText.begin(), nText.end(), [](unsigned char c) { return std::isdigit(c); }) ||
        !IstDateiCode(code))
        return {};
    if (!Aktiv) return "NM&" + code;
    if (!V.JetztErlaubt()) return "FWAIT&" + code;
    const std::int64_t n = std::stoll(nText), groesse = CodeGroesse(code);
    std::error_code ec;
    // The copy made for sending comes first; otherwise the data of a download of our own, which is
    // how a receiver serves as a mirror.
    std::string datei = Ordner() + "snt/" + code + ".dat";
    if (!fs::exists(datei, ec)) datei = DatenPfad(code);
    // Only a file of exactly the code's size, and a chunk inside it.
    if (IstLink(datei) || fs::file_size(datei, ec) != static_cast<std::uintmax_t>(groesse) || ec ||
        n > LetzterChunk(groesse))
        return "FNF&" + code;
    std::ifstream ein(datei, std::ios::binary);
    // The multiplication cannot overflow: n was compared with the last chunk above, so the product
    // stays below the file size.
    ein.seekg(n * kChunkGroesse);
    // The last chunk is as long as what remains: with kChunkGroesse + 10 bytes, chunk 0 is full
    // and chunk 1 has 10.
    std::string daten(static_cast<std::size_t>(std::min(kChunkGroesse, groesse - n * kChunkGroesse)), '\0');
    ein.read(daten.data(), static_cast<std::streamsize>(daten.size()));
    if (ein.gcount() <= 0) return "FNF&" + code;
    daten.resize(static_cast<std::size_t>(ein.gcount()));
    // MD5 and size travel as separate fields; the receiver joins them to the code again.
    return "PCK&" + nText + "&" + code.substr(0, 32) + "&" + code.substr(32) + "&" + daten;
}

// One section per code: accepting the same file from another player replaces the player and
// restarts the age. "d" is the whole part of the server time, against which JobsLaden measures
// that age.
void TDateiTausch::JobHinzufuegen(const std::string& sender, const std::string& code) {
    if (!IstDateiCode(code)) return;
    Log("P2P_AddJob v=" + sender + " f=" + code);
    common::TMeinIniFile jobs(D.DatenOrdner() + "p2pjobs.txt");
    jobs.WriteString(code, "v", sender);
    jobs.WriteInteger(code, "d", static_cast<int>(D.ServerZeitGMT()));
    jobs.UpdateFile();
}

bool TDateiTausch::JobDa(const std::string& code) {
    return IstDateiCode(code) && common::TMeinIniFile(D.DatenOrdner() + "p2pjobs.txt").SectionExists(code);
}

// The length alone is not enough, because the last chunk may come before others: for three chunks
// the map "101" has the full length but only two received. An empty map never counts as complete.
bool TDateiTausch::DateiKomplett(const std::string& code) {
    const TKarte& k = Karte(code);
    const auto n = static_cast<std::int64_t>(k.Bytes.size());
    return n > 0 && n == LetzterChunk(CodeGroesse(code)) + 1 && k.Erhalten == n;
}

// The chunk map of a file, one character per chunk with "1" for received, kept in memory and read
// again only when the length of the file differs or is 0. A change from outside that keeps the
// length goes unnoticed, so marks must be set through KarteSetzen. The reference points into
// FKarten and must not be used after KarteVergessen.
TDateiTausch::TKarte& TDateiTausch::Karte(const std::string& code) {
    std::error_code ec;
    const auto groesse = fs::file_size(KartenPfad(code), ec);
    TKarte& k = FKarten[code];
    if (ec) {
        k = {};
    } else if (groesse != k.Bytes.size() || groesse == 0) {
        k.Bytes = Lesen(KartenPfad(code));
        k.Erhalten = std::count(k.Bytes.begin(), k.Bytes.end(), '1');
    }
    return k;
}

// Marks chunk n as received, in the file first and then in memory. A chunk marked already is a
// success without writing, so Erhalten does not count it twice.
bool TDateiTausch::KarteSetzen(const std::string& code, std::int64_t n) {
    TKarte& k = Karte(code);
    const auto alt = static_cast<std::int64_t>(k.Bytes.size());
    if (n < alt && k.Bytes[static_cast<std::size_t>(n)] == '1') return true;
    // Only what changes goes to the file: the "0" bytes up to the chunk when the map was shorter,
    // and its "1".
    const std::int64_t ab = std::min(n, alt);
    std::string stueck(static_cast<std::size_t>(n - ab), '0');
    stueck += '1';
    // With O_NOFOLLOW the call fails if the map's path is a link, instead of writing to its
    // target.
    const int fd = ::open(KartenPfad(code).c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool ok = ::pwrite(fd, stueck.data(), stueck.size(), static_cast<off_t>(ab)) ==
                    static_cast<ssize_t>(stueck.size());
    ::close(fd);
    if (!ok) {
        // After a short write, memory and file may differ; dropping the entry makes the next Karte
        // read the file. k refers to nothing from here on.
        KarteVergessen(code);
        return false;
    }
    // Memory is brought to the same length as the file, so Karte sees no difference and does not
    // read the whole map again after each chunk.
    if (n >= alt) k.Bytes.resize(static_cast<std::size_t>(n) + 1, '0');
    k.Bytes[static_cast<std::size_t>(n)] = '1';
    ++k.Erhalten;
    return true;
}

void TDateiTausch::KarteVergessen(const std::string& code) {
    FKarten.erase(code);
}

// Stores one chunk, "<n>&<MD5>&<size>&<bytes>", and returns the path of the filed file if it was
// the last one missing, otherwise empty. The data is written before the mark: if it fails in
// between, the chunk is merely fetched again, while the other order would mark a chunk that is not
// there.
std::string TDateiTausch::DatenKommenAn(const std::string& sender, const std::string& rest,
                                        const std::string& dateiname) {
    try {
        const auto a = rest.find('&');
        const auto b = a == std::string::npos ? a : rest.find('&', a + 1);
        const auto c = b == std::string::npos ? b : rest.find('&', b + 1);
        if (c == std::string::npos || a == 0 || a > 18) return {};
        const std::string nText = rest.substr(0, a);
        const std::string code = rest.substr(a + 1, b - a - 1) + rest.substr(b + 1, c - b - 1);
        if (!std::all_of(nText.begin(), nText.end(), [](unsigned char z) { return std::isdigit(z); }) ||
            !IstDateiCode(code) || !JobDa(code)) {
            Log("P2P_DatenKommenAn abgelehnt v=" + sender);
            return {};
        }
        const std::int64_t n = std::stoll(nText), groesse = CodeGroesse(code);
        // Exactly the length this chunk must have. A shorter one would leave a gap that is marked
        // as received, a longer one would run into the next chunk.
        const std::size_t laenge = rest.size() - c - 1;
        if (n > LetzterChunk(groesse) ||
            static_cast<std::int64_t>(laenge) != std::min(kChunkGroesse, groesse - n * kChunkGroesse)) {
            Log("P2P_DatenKommenAn falsches Stueck v=" + sender + " f=" + code + " n=" + nText);
            return {};
        }
        const std::string daten = DatenPfad(code), karte = KartenPfad(code);
        if (IstLink(daten) || IstLink(karte)) return {};
        {
            // Opened for reading and writing, an existing file keeps its content, but a missing
            // one is not created; the second open does that. Opening an existing file for output
            // alone would empty it and lose the chunks received so far. Chunks may come in any
            // order, as a seek past the end leaves zeros in between.
            std::fstream f(daten, std::ios::binary | std::ios::in | std::ios::out);
            if (!f) f.open(daten, std::ios::binary | std::ios::out | std::ios::trunc);
            f.seekp(n * kChunkGroesse);
            f.write(rest.data() + c + 1, static_cast<std::streamsize>(laenge));
            if (!f) {
                Log("P2P_DatenKommenAn datei");
                return {};
            }
        }
        if (!KarteSetzen(code, n)) {
            Log("P2P_DatenKommenAn recd");
            return {};
        }
        if (!DateiKomplett(code)) return {};
        return Fertigstellen(code, dateiname);
    } catch (...) {
        D.ExceptionProtokollieren("P2P_DatenKommenAn");
        return {};
    }
}

// A complete download: checked against its MD5 and filed under the player who offered it,
// whichever source brought the last chunk, under the name of the offer. The target, or empty.
std::string TDateiTausch::Fertigstellen(const std::string& code, const std::string& dateiname) {
    std::error_code ec;
    const std::string daten = DatenPfad(code), karte = KartenPfad(code);
    Log("P2P_DatenKommenAn p2p_DateiAngekommen=true f=" + code);
    if (common::MD5VonDatei(daten) != code.substr(0, 32)) {
        // A corrupt download goes with its map.
        fs::remove(daten, ec);
        fs::remove(karte, ec);
        KarteVergessen(code);
        return {};
    }
    const std::string v = JobSpieler(code);
    const std::string j = Ordner() + "dat/J" + code + ".txt", d = Ordner() + "dat/D" + code + ".txt";
    std::string name = dateiname;
    // The offer holds the name for the job's player. Its block ends before the rename, so that the
    // ini object is gone by then.
    if (fs::exists(j, ec)) {
        {
            common::TMeinIniFile angebot(j);
            name = angebot.ReadString(v, "dn", name);
        }
        // From J to D the offer is no longer an open question. It has to happen before Ablegen,
        // which reads the file times from the D file and writes the filed name there.
        fs::rename(j, d, ec);
        if (ec) Log("P2P_DatenKommenAn RenameFile " + j + " " + d);
    }
    return Ablegen(v, daten, code, name);
}

// Copies the data to rec/GesendetVon/<sender> and returns the path, or empty. The data file itself
// is kept, so ChunkAnfrage can go on serving it to others.
std::string TDateiTausch::Ablegen(const std::string& sender, const std::string& daten,
                                  const std::string& code, const std::string& dateiname) {
    const std::string name = SaubererDateiname(dateiname);
    try {
        // Refused here whatever the setting "UnsichereDateien" says, which only decides whether
        // the offer is turned down earlier.
        if (IstUnsichererDateityp(name)) {
            Log(sender + " sendet unsicheren DateiTyp " + name);
            return {};
        }
        std::error_code ec;
        const fs::path rec = Ordner() + "rec", von = rec / "GesendetVon";
        const fs::path ordner = von / SenderOrdnerName(sender);
        fs::create_directories(ordner, ec);
        // No link on the way: the file lands inside the received-files folder or nowhere.
        for (const fs::path& p : {fs::path(Ordner()), rec, von, ordner})
            if (IstLink(p) || !fs::is_directory(p, ec)) {
                Log("p2pError MachenVonOrdner v=" + sender);
                return {};
            }
        const auto punkt = name.rfind('.');
        // A dot at the very start does not begin an ending: ".abc" is all stem, and a number goes
        // after it.
        const std::string stamm = punkt == std::string::npos || punkt == 0 ? name : name.substr(0, punkt);
        const std::string ext = stamm.size() == name.size() ? "" : name.substr(punkt);
        fs::path ziel = ordner / name;
        // "Bild.jpg" gives way to "Bild[1].jpg" and so on up to "[20]", then it gives up. A file
        // with the same content under one of these names is returned as the result, so a repeated
        // download makes no second copy. symlink_status lets a link with a missing target count as
        // taken.
        for (int k = 1; fs::exists(fs::symlink_status(ziel, ec)); ++k) {
            if (!IstLink(ziel) && DateiCode(ziel.string()) == code) return ziel.string();
            if (k > 20) return {};
            ziel = ordner / (stamm + "[" + std::to_string(k) + "]" + ext);
        }
        // Copied under a temporary name in the same folder and renamed at the end, so that the
        // final name appears only with the whole content and the permissions already set.
        const fs::path tmp = ziel.string() + ".tmp";
        fs::remove(tmp, ec);
        if (!fs::copy_file(daten, tmp, ec)) {
            Log("P2P_DateiUmbenennen RenameFile v=" + sender + " d=" + daten + " f=" + code);
            return {};
        }
        // A received file is never executable.
        fs::permissions(
            tmp,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read,
            ec);
        fs::rename(tmp, ziel, ec);
        if (ec) return {};
        Log("P2P_DateiUmbenennen v=" + sender + " f=" + code + " n=" + ziel.string());
        {
            common::TMeinIniFile fertig(Ordner() + "dat/D" + code + ".txt");
            const std::string ft = fertig.ReadString(sender, "ft", "");
            if (!ft.empty()) DateiZeitSetzen(ziel.string(), ft);
            // The name actually used, with its number if it got one; AngebotEmpfangen looks it up
            // when the file is offered again.
            fertig.WriteString(sender, "en", ziel.filename().string());
            fertig.UpdateFile();
        }
        Verlinken(sender, ziel.string());
        return ziel.string();
    } catch (...) {
        D.ExceptionProtokollieren("P2P_DateiUmbenennen v=" + sender + " d=" + daten + " f=" + code +
                                  " e=" + name);
        return {};
    }
}

namespace {

constexpr std::uint64_t kVon1601 = 116444736000000000ULL;  // 1601 to 1970 in 100 ns

// Counts in steps of 100 ns since 1601, so the last two digits of the nanoseconds are lost. One
// second after the start of 1970 is 116444736010000000.
std::uint64_t AlsDateiZeit(const timespec& t) {
    return static_cast<std::uint64_t>(t.tv_sec) * 10000000ULL + static_cast<std::uint64_t>(t.tv_nsec) / 100 +
           kVon1601;
}
// The reverse of AlsDateiZeit. Times before 1970 become its start, since the unsigned subtraction
// would otherwise wrap around to a huge value.
timespec AusDateiZeit(std::uint64_t z) {
    timespec t{};
    const std::uint64_t u = z > kVon1601 ? z - kVon1601 : 0;
    t.tv_sec = static_cast<time_t>(u / 10000000ULL);
    t.tv_nsec = static_cast<long>((u % 10000000ULL) * 100);
    return t;
}

// A link of the received-files folders: reused when it points at the target already, else the
// next free name ("name[1]").
void LinkSetzen(const fs::path& ziel, const fs::path& link) {
    std::error_code ec;
    fs::path l = link;
    const std::string stamm = link.stem().string(), ext = link.extension().string();
    // Tries twenty names, the last with "[19]", and then leaves the link out without an error.
    for (int k = 1; k <= 20; ++k) {
        if (!fs::exists(fs::symlink_status(l, ec))) {
            fs::create_symlink(ziel, l, ec);
            return;
        }
        if (IstLink(l) && fs::read_symlink(l, ec) == ziel) return;
        l = link.parent_path() / (stamm + "[" + std::to_string(k) + "]" + ext);
    }
}

}  // namespace

// Three times, each as the low and then the high 32 bits in decimal, joined by "&": the value
// 4294967301 is written as "5&1". The modification time stands in the first and the third place,
// the access time in the second. Empty if the file cannot be examined.
std::string DateiZeitText(const std::string& pfad) {
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0) return {};
    std::string r;
    for (const std::uint64_t z :
         {AlsDateiZeit(st.st_mtim), AlsDateiZeit(st.st_atim), AlsDateiZeit(st.st_mtim)})
        r += (r.empty() ? "" : "&") + std::to_string(z & 0xFFFFFFFFULL) + "&" + std::to_string(z >> 32);
    return r;
}

// Reads the six numbers of DateiZeitText and sets access and modification time; the first pair
// must be valid but is not applied. With fewer than six numbers, or one outside 32 bits, it
// returns false before the file is touched.
bool DateiZeitSetzen(const std::string& pfad, const std::string& text) {
    std::uint64_t teile[6];
    std::size_t pos = 0;
    for (auto& t : teile) {
        if (pos > text.size()) return false;
        const auto ende = text.find('&', pos);
        const std::string feld = text.substr(pos, ende == std::string::npos ? std::string::npos : ende - pos);
        std::int64_t n = -1;
        if (!common::GanzeZahlLesen(feld, n) || n < 0 || n > 0xFFFFFFFFLL) return false;
        t = static_cast<std::uint64_t>(n);
        // After the last field pos lies one past the end, so that a further field fails at the top
        // of the loop and is not read as empty.
        pos = ende == std::string::npos ? text.size() + 1 : ende + 1;
    }
    // utimensat wants the access time first, then the modification time. The shift binds before
    // the "|", so "5&1" becomes 5 + 4294967296.
    const timespec zeiten[2] = {AusDateiZeit(teile[2] | teile[3] << 32),
                                AusDateiZeit(teile[4] | teile[5] << 32)};
    return ::utimensat(AT_FDCWD, pfad.c_str(), zeiten, AT_SYMLINK_NOFOLLOW) == 0;
}

// Enters a filed file in the list that NaechsteZumOeffnen works through, shows the button, and
// links the file into the common folders.
void TDateiTausch::Verlinken(const std::string& sender, const std::string& ziel) {
    try {
        {
            common::TMeinIniFile ini(Ordner() + "Einstellungen/p2pIni.txt");
            int nr = ini.ReadInteger("Download", "Nr", 0);
            // Starts again at 0 before the counter reaches the limit of int.
            nr = nr >= 2147483646 ? 0 : nr + 1;
            ini.WriteInteger("Download", "Nr", nr);
            // Sender and path lie in two sections under the same number; an entry with only one of
            // them is skipped when read.
            ini.WriteString("Name", std::to_string(nr), sender);
            ini.WriteString("File", std::to_string(nr), ziel);
            ini.UpdateFile();
        }
        V.DatKnopfZeigen(DatKnopf);
        const fs::path rec = Ordner() + "rec", datei(ziel);
        LinkSetzen(datei, rec / "AlleDateien" / datei.filename());
        LinkSetzen(datei, rec / "neu" / datei.filename());
        // This link lies in the sender's own folder. PruefeObDateiOrdnerLeer does not count links,
        // so it does not keep an otherwise empty folder alive.
        LinkSetzen(rec / "AlleDateien", datei.parent_path() / "Alle Dateien");
        LinkSetzen(rec / "GesendetVon", rec / "AlleDateien" / "Dateien von");
        LinkSetzen(rec / "GesendetVon", rec / "neu" / "Dateien von");
    } catch (...) {
        D.ExceptionProtokollieren("P2P_DateiUmbenennen v=" + sender + " n=" + ziel);
    }
}

// Takes the entry with the lowest number off the list and returns its sender and path, with rest
// the number of entries still waiting. Entries whose file is gone or is no regular file are
// dropped on the way. Returns false when nothing is left.
bool TDateiTausch::NaechsteZumOeffnen(std::string& sender, std::string& pfad, int& rest) {
    rest = 0;
    try {
        common::TMeinIniFile ini(Ordner() + "Einstellungen/p2pIni.txt");
        // Numbers in a set are ordered by value, so 10 comes after 9; as text it would come
        // before. Keys that are not numbers are left out.
        const auto nummern = [&](const char* abschnitt) {
            std::set<std::int64_t> r;
            for (const auto& k : ini.ReadSection(abschnitt)) {
                std::int64_t n = 0;
                if (common::GanzeZahlLesen(k, n)) r.insert(n);
            }
            return r;
        };
        for (;;) {
            const auto namen = nummern("Name"), dateien = nummern("File");
            std::set<std::int64_t> alle = namen;
            alle.insert(dateien.begin(), dateien.end());
            if (alle.empty()) break;
            const std::string n = std::to_string(*alle.begin());
            const std::string s = ini.ReadString("Name", n, ""), f = ini.ReadString("File", n, "");
            // Deleted before the checks, so that an entry that is skipped does not come up again
            // in the next pass.
            ini.DeleteKey("Name", n);
            ini.DeleteKey("File", n);
            std::error_code ec;
            if (!namen.count(*alle.begin()) || !dateien.count(*alle.begin()) || s.empty() ||
                !fs::is_regular_file(fs::symlink_status(f, ec)))
                continue;
            sender = s;
            pfad = f;
            // Entries directly following with the same sender and path are dropped too, so one
            // file received several times in a row is asked about once. The first different entry
            // ends this.
            for (auto it = std::next(alle.begin()); it != alle.end(); ++it) {
                const std::string m = std::to_string(*it);
                if (ini.ReadString("Name", m, "") != s || ini.ReadString("File", m, "") != f) break;
                ini.DeleteKey("Name", m);
                ini.DeleteKey("File", m);
            }
            ini.UpdateFile();
            rest = ZumOeffnenIn(ini);
            return true;
        }
        // Nothing was found, but the entries skipped on the way are to be gone from the file as
        // well.
        ini.UpdateFile();
    } catch (...) {
        D.ExceptionProtokollieren("p2p_FileOeffnenSpeichernFrage");
    }
    return false;
}

// Counts the numbers in "File" that have a sender in "Name", as entries with one half missing are
// not offered for opening.
int TDateiTausch::ZumOeffnenIn(common::TMeinIniFile& ini) {
    int n = 0;
    for (const auto& k : ini.ReadSection("File")) n += !ini.ReadString("Name", k, "").empty();
    return n;
}

int TDateiTausch::ZumOeffnen() {
    common::TMeinIniFile ini(Ordner() + "Einstellungen/p2pIni.txt");
    return ZumOeffnenIn(ini);
}

// Builds Jobs anew from p2pjobs.txt: a job comes in when its player or one of its mirrors is
// present. Sections with an invalid code or without an offer file are erased, as are those that
// have become too old.
void TDateiTausch::JobsLaden() {
    try {
        // The sources' answer times, their open requests and the mirrors found stay: they hold
        // for the whole run.
        Jobs.clear();
        common::TMeinIniFile jobs(D.DatenOrdner() + "p2pjobs.txt");
        const int heute = static_cast<int>(D.ServerZeitGMT());
        std::map<std::string, bool> online;  // asked once a run per player
        for (const auto& code : jobs.ReadSections()) {
            std::error_code ec;
            if (!IstDateiCode(code) || !fs::exists(Ordner() + "dat/J" + code + ".txt", ec)) {
                Log("p2p_JobLoad EraseSection " + code);
                jobs.EraseSection(code);
                continue;
            }
            const std::string v = jobs.ReadString(code, "v", "");
            // Jobs of a player whose exchange is off wait untouched; their age counts only while
            // it is on.
            const int zustand = V.P2PZustandVon(v);
            if (zustand == 0) continue;
            // Only state 1 lets a job grow old. Entered at 100 it stays up to 130 and is given up
            // at 131; without a "d" the age counts as 0.
            if (zustand == 1 && heute - jobs.ReadInteger(code, "d", heute) > 30) {
                D.ProtokollZeile(0, "p2p Job " + code + " nach 30 aufgegeben.");
                Log("p2p_JobLoad " + code + " nach 30 aufgegeben.");
                jobs.EraseSection(code);
                continue;
            }
            if (!online.count(v)) online[v] = V.IstDa(v);
            // A mirror that is here serves the file also while the sender is away.
            const auto m = Mirrors.find(code);
            const bool mirror =
                m != Mirrors.end() && std::any_of(m->second.begin(), m->second.end(),
                                                  [&](const std::string& n) { return V.IstDa(n); });
            if (!Jobs.count(code) && (online[v] || mirror)) {
                Jobs[code] = v;
                Log("p2p_JobLoad maches " + code + "=" + v);
            }
        }
        jobs.UpdateFile();
    } catch (...) {
        D.ExceptionProtokollieren("p2p_JobLoad");
    }
}

// Goes through the jobs in memory and finishes, discards or continues each. With neuLaden they are
// first read from the file again, the search for chunks starts at 0, and files whose player is
// present get a round of requests; without it only those whose data already has its full length
// are continued.
void TDateiTausch::Downloaden(bool neuLaden) {
    std::string schritt = "1";
    try {
        if (neuLaden) {
            NaechsterChunk.clear();
            JobsLaden();
        }
        schritt = "2";
        // A copy, because the loop erases entries from Jobs.
        const auto jobs = Jobs;
        for (const auto& [code, v] : jobs) {
            schritt = "i=" + code;
            const std::int64_t s = CodeGroesse(code);
            std::error_code ec;
            const auto groesse = fs::file_size(DatenPfad(code), ec);
            // No data file yet gives -1, which is neither the full size nor above it.
            const std::int64_t g = ec ? -1 : static_cast<std::int64_t>(groesse);
            if (g == s && DateiKomplett(code)) {
                JobLoeschen(code);
                Jobs.erase(code);
                const std::string ziel = Fertigstellen(code, "Datei");
                if (!ziel.empty()) Abgelegt.push_back(ziel);
            } else if (g > s) {
                JobLoeschen(code);
                Jobs.erase(code);
                fs::remove(DatenPfad(code), ec);
                fs::remove(KartenPfad(code), ec);
                KarteVergessen(code);
            } else if (g == s || (neuLaden && V.IstDa(v))) {
                DateiHolen(code);
            }
        }
    } catch (...) {
        D.ExceptionProtokollieren("P2P_Downloaden s=" + schritt + " d=" + (neuLaden ? "1" : "0"));
    }
}

// True when no chunk has come for more than 60 s. A clock value below the last one also gives
// true.
bool TDateiTausch::DatenPruefen() {
    const std::uint64_t jetzt = platform::tickCount64();
    return jetzt < LetzteDaten || jetzt - LetzteDaten > 60000;
}

// Removes links whose target is gone: fs::exists follows the link, IstLink does not. Files lying
// there themselves are not touched.
void TDateiTausch::AlleDateienLinksPruefen() {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Ordner() + "rec/AlleDateien", ec))
        if (IstLink(e.path()) && !fs::exists(e.path(), ec)) fs::remove(e.path(), ec);
}

// Takes links out after a day (86400 s) or when their target is gone. lstat gives the time of the
// link itself, not that of the received file, whose times come from the sender.
void TDateiTausch::NeueDateienLinksPruefen() {
    std::error_code ec;
    const std::int64_t jetzt = static_cast<std::int64_t>(::time(nullptr));
    for (const auto& e : fs::directory_iterator(Ordner() + "rec/neu", ec)) {
        if (!IstLink(e.path())) continue;
        struct stat st {};
        const bool alt = ::lstat(e.path().c_str(), &st) == 0 &&
                         jetzt - static_cast<std::int64_t>(st.st_mtim.tv_sec) > 86400;
        if (alt || !fs::exists(e.path(), ec)) fs::remove(e.path(), ec);
    }
}

// Removes the folders of senders in which nothing but links and a "Thumbs.db", in any spelling of
// case, is left. A subfolder counts as content. remove_all deletes the links themselves and does
// not follow them, so the files they point to remain.
void TDateiTausch::PruefeObDateiOrdnerLeer() {
    std::error_code ec;
    for (const auto& o : fs::directory_iterator(Ordner() + "rec/GesendetVon", ec)) {
        if (IstLink(o.path()) || !fs::is_directory(o.path(), ec)) continue;
        bool leer = true;
        for (const auto& e : fs::directory_iterator(o.path(), ec)) {
            std::string n = e.path().filename().string();
            std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return std::toupper(c); });
            if (!IstLink(e.path()) && n != "THUMBS.DB") leer = false;
        }
        if (leer) fs::remove_all(o.path(), ec);
    }
}

}  // namespace kvonline::peer
