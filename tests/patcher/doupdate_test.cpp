/*
 * Drives ApplyUpdFile with update packages that are built in memory, then compares the log, the
 * UpdateFailed flag and the state of the target folder with what the package should have brought
 * about. A scenario runs in an Installer, which pairs a target folder and a package folder with
 * recorders standing in for the window and the system. Files that the update is to meet must be
 * put in place before the package is applied, because the call runs the whole update and returns
 * the finished log. Later tests compare whole folder snapshots: symbolic links, folders in the
 * place of files, and rollback. The last ones stop a forked run after the nth change and check
 * that the next run settles it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

#include "patcher/doupdate.h"
#include "tests/patcher/paketbau.h"
#include "tests/patcher/recorder.h"

using namespace patcher;

namespace fs = std::filesystem;

namespace {

// Member order matters: the initializer of patcher uses anzeige, system and pakete, so these must
// be declared, and thereby constructed, before it. They are also destroyed after it.
struct Installer {
    TempOrdner ziel;
    TempOrdner pakete;
    AnzeigeRecorder anzeige;
    SystemRecorder system;
    TPatcher patcher{anzeige, system, pakete.Str()};
    Installer() { patcher.UpdateTargetDir = ziel.Str(); }

    // Runs one package and returns the lines of the last log shown. The package always goes to
    // kv1.upd, so a second call on the same Installer replaces the first package but meets the
    // target as the first run left it. Some log must have been shown, since back() needs an
    // element.
    std::vector<std::string> Anwenden(const Bytes& paket) {
        DateiSchreiben(pakete.pfad / "kv1.upd", paket);
        patcher.ApplyUpdFile((pakete.pfad / "kv1.upd").string());
        return anzeige.logs.back();
    }
    void Datei(const std::string& name, const Bytes& inhalt) { DateiSchreiben(ziel.pfad / name, inhalt); }
    Bytes Inhalt(const std::string& name) { return DateiLesen(ziel.pfad / name); }
    // Looks at the name itself and not at what it points to: a link whose target is missing still
    // counts as present, where a plain fs::exists(path) would follow it and say no.
    bool Da(const std::string& name) { return fs::exists(fs::symlink_status(ziel.pfad / name)); }
    // Joins without adding a separator, so Str() has to end in one.
    std::string Pfad(const std::string& name) { return ziel.Str() + name; }
    // Nothing but the named files remains in the target (no temporary files left over).
    std::set<std::string> Dateien() {
        std::set<std::string> s;
        // Folders turn up as entries of their own: a file sub/neu.txt yields both "sub" and
        // "sub/neu.txt", and expected sets must list both.
        for (const auto& e : fs::recursive_directory_iterator(ziel.pfad))
            s.insert(fs::relative(e.path(), ziel.pfad).string());
        return s;
    }
};

// The two texts differ at the three bytes "one"/"two" at offset 13 and in the 11 bytes that NEU
// adds at the end. The numbers in PatchAltNeu depend on these offsets, so a change to either text
// means new numbers there.
const Bytes ALT = BytesVon("Jass version one, old text of the program file");
const Bytes NEU = BytesVon("Jass version two, old text of the program file, with more");

// Patch from ALT to NEU: copy the common part, then add the rest as literals.
Bytes PatchAltNeu() {
    // The block is the first 46 bytes of NEU. Counting from 1, 13 bytes at position 1 ("Jass
    // version ") and 30 at position 17 (", old text of the program file") are shared with ALT. The
    // gap of three at position 14 is filled from the pool, "two": 13 + 3 + 30 = 46. The literal
    // then brings the 11 bytes of ", with more", 57 in all.
    const Bytes pool = BytesVon("two");
    const Bytes rest = BytesVon(", with more");
    Bytes block(NEU.begin(), NEU.end() - static_cast<long>(rest.size()));
    return PatchBauer().Kopie(ALT, pool, {{13, 1, 1}, {30, 17, 17}}, block).Literal(0, rest).Ende().b;
}

// The package with another unpacked size, its CRC-32 made to match again.
Bytes MitGroesse(Bytes paket, std::uint32_t groesse) {
    // The size sits at bytes 84 to 87, lowest byte first: 1000 is 0x3E8 and becomes E8 03 00 00.
    // The CRC at 80 to 83 covers everything from byte 84 on, the size included, so it can be
    // computed only after the size is written. The package must be at least 88 bytes long.
    for (int k = 0; k < 4; ++k) paket[84 + k] = static_cast<unsigned char>(groesse >> (8 * k));
    const std::uint32_t crc = CRC32(paket.data() + 84, paket.size() - 84);
    for (int k = 0; k < 4; ++k) paket[80 + k] = static_cast<unsigned char>(crc >> (8 * k));
    return paket;
}

Eintrag Patch(const std::string& name) {
    return PatchEintrag(name, ALT, NEU, PatchAltNeu());
}

// Gives a braced list the type of a log. The call's parentheses also keep the commas away from the
// preprocessor, which would otherwise split the list into several arguments of EXPECT_EQ.
std::vector<std::string> Zeilen(std::initializer_list<std::string> z) {
    return z;
}

}  // namespace

TEST(ApplyUpdFile, AppliesEveryEntryKindAndLogsEachFile) {
    Installer i;
    i.Datei("spiel.dll", ALT);
    i.Datei("alt.txt", BytesVon("obsolete"));
    i.Datei("ersetzt.txt", BytesVon("old content"));
    fs::create_directories(i.ziel.pfad / "sub");
    // An entry of a kind the patcher does not know: the number 10, then ten bytes of data. It must
    // leave no trace in the log, and the entries behind it must still be found and applied.
    Eintrag unbekannt{"egal", 7, {}, {}, {}};
    Le32(unbekannt.daten, 10);
    Anhaengen(unbekannt.daten, Bytes(10, 'z'));
    const Bytes nutzlast = Nutzlast(
        {Patch("spiel.dll"), HinzuEintrag("sub\\neu.txt", BytesVon("brand new")), LoeschEintrag("alt.txt"),
         unbekannt, HinzuEintrag("ersetzt.txt", BytesVon("new content"), 4), HinzuEintrag("leer.txt", {})});
    // Both labels are accepted and must give the same result. The Installer is new for each label,
    // since a target that is already updated would log differently.
    for (const char* id : {"Update-32  1.03", "Update-32  1.02"}) {
        Installer j;
        PaketOptionen o;
        o.id = id;
        j.Datei("spiel.dll", ALT);
        j.Datei("alt.txt", BytesVon("obsolete"));
        j.Datei("ersetzt.txt", BytesVon("old content"));
        fs::create_directories(j.ziel.pfad / "sub");
        const auto log = j.Anwenden(PaketBytes(nutzlast, o));
        // A log block is three lines: heading, indented path, empty line. Six entries give six
        // blocks here, because the unknown entry gives none and the replacement of ersetzt.txt
        // gives two, a delete and an add. Backslashes in entry names come out as slashes.
        EXPECT_EQ(log, Zeilen({"Updated file to version \"1.1\":", "   " + j.Pfad("spiel.dll"), "",
                               "Added new file:", "   " + j.Pfad("sub/neu.txt"), "",
                               "Deleted obsolete file:", "   " + j.Pfad("alt.txt"), "",
                               "Deleted obsolete file:", "   " + j.Pfad("ersetzt.txt"), "",
                               "Added new file:", "   " + j.Pfad("ersetzt.txt"), "",
                               "Added new file:", "   " + j.Pfad("leer.txt"), ""}))
            << id;
        EXPECT_FALSE(j.patcher.UpdateFailed);
        EXPECT_EQ(j.Inhalt("spiel.dll"), NEU);
        EXPECT_EQ(j.Inhalt("sub/neu.txt"), BytesVon("brand new"));
        EXPECT_EQ(j.Inhalt("ersetzt.txt"), BytesVon("new content"));
        // An added file without content must exist as an empty file; the set of names below proves
        // that it is there, which the missing content alone would not.
        EXPECT_TRUE(j.Inhalt("leer.txt").empty());
        EXPECT_EQ(j.Dateien(),
                  (std::set<std::string>{"spiel.dll", "sub", "sub/neu.txt", "ersetzt.txt", "leer.txt"}));
        // The patched file must end up dated TESTDATUM and not with the time at which this run
        // wrote it.
        std::uint32_t datum = 0;
        FileSignature(j.Pfad("spiel.dll"), &datum);
        EXPECT_EQ(datum, TESTDATUM);
        EXPECT_EQ(j.anzeige.logTitel.back(), "Update abgeschlossen");
        EXPECT_FALSE(j.anzeige.fortschrittSichtbar);
        // The log window's OK saved the log in the installer's folder and closed the window.
        EXPECT_TRUE(j.anzeige.hauptfensterGeschlossen);
        // The saved file holds the same lines, each ended by \r\n, so the empty line that closes a
        // block appears as a second \r\n.
        EXPECT_EQ(DateiLesen(j.pakete.pfad / "updatelog.txt"),
                  BytesVon("Updated file to version \"1.1\":\r\n   " + j.Pfad("spiel.dll") +
                           "\r\n\r\nAdded new file:\r\n   " + j.Pfad("sub/neu.txt") +
                           "\r\n\r\nDeleted obsolete file:\r\n   " + j.Pfad("alt.txt") +
                           "\r\n\r\nDeleted obsolete file:\r\n   " + j.Pfad("ersetzt.txt") +
                           "\r\n\r\nAdded new file:\r\n   " + j.Pfad("ersetzt.txt") +
                           "\r\n\r\nAdded new file:\r\n   " + j.Pfad("leer.txt") + "\r\n\r\n"));
    }
}

TEST(ApplyUpdFile, PayloadCompressedByLhaIsApplied) {
    Installer i;
    i.Datei("spiel.dll", ALT);
    Bytes gross;
    // The text repeats after 36 lines or 314 bytes, which gives the packer plenty of matches. 2000
    // lines make 17440 bytes, more than the 8 KiB window of lh5, so the unpacker has to wrap
    // around its window.
    for (int k = 0; k < 2000; ++k) Anhaengen(gross, BytesVon("Karte " + std::to_string(k % 36) + "\n"));
    const Bytes nutzlast = Nutzlast({Patch("spiel.dll"), HinzuEintrag("karten.txt", gross)});
    const Bytes strom = Lh5MitLha(nutzlast, i.pakete.pfad / "lha");
    // Without a stream from the external packer there is nothing to apply, so the test stops here
    // instead of failing on later checks.
    ASSERT_FALSE(strom.empty());
    i.Anwenden(PaketBytes(nutzlast, {}, &strom));
    EXPECT_FALSE(i.patcher.UpdateFailed);
    EXPECT_EQ(i.Inhalt("spiel.dll"), NEU);
    EXPECT_EQ(i.Inhalt("karten.txt"), gross);
}

TEST(ApplyUpdFile, RefusesUnusablePackagesWithoutTouchingFiles) {
    const Bytes nutzlast = Nutzlast({HinzuEintrag("neu.txt", BytesVon("x"))});
    const Bytes gut = PaketBytes(nutzlast);
    Bytes crcFalsch = gut;
    // Flips the lowest bit of the stored CRC and leaves the data as it is.
    crcFalsch[80] ^= 1;
    PaketOptionen einBlank;
    // Has the same 15 characters in length as the right label, with one blank moved to the end, so
    // a comparison by length or one that ignores blanks would let it through.
    einBlank.id = "Update-32 1.03 ";
    PaketOptionen andereVersion;
    andereVersion.id = "Update-32  1.04";
    const Bytes schlechteTabelle = Lh5Flach(nutzlast, 9);
    Bytes zuGross = gut;
    zuGross[84 + 3] = 0x20;  // 512 MiB unpacked
    {
        // The CRC is renewed over the changed size. Otherwise the checksum would reject the
        // package first and the limit on the size would never be reached.
        Bytes rest(zuGross.begin() + 84, zuGross.end());
        const std::uint32_t crc = CRC32(rest.data(), rest.size());
        for (int k = 0; k < 4; ++k) zuGross[80 + k] = static_cast<unsigned char>(crc >> (8 * k));
    }
    struct Fall {
        const char* name;
        Bytes paket;
        std::string meldung;  // the message lines behind "Updates not applied."
    };
    // The cases fail at successive stages: reading the label, comparing it, checking the CRC,
    // unpacking. The last one keeps 88 bytes, which is everything up to and including the size
    // field, and so promises 256 MiB with no stream behind it.
    const std::vector<Fall> faelle = {
        {"too short for the label", BytesVon("Update-32"), "Error reading the changes in file"},
        {"too short for the labels", Bytes(gut.begin(), gut.begin() + 40),
         "Error reading the changes in file"},
        {"one blank", PaketBytes(nutzlast, einBlank), "The file"},
        {"other version", PaketBytes(nutzlast, andereVersion), "The file"},
        {"CRC off by one bit", crcFalsch, "Invalid changes. The Update File may be corrupt."},
        {"bad Huffman table", PaketBytes(nutzlast, {}, &schlechteTabelle),
         "Invalid changes. The Update File may be corrupt."},
        {"unpacked size above the cap", zuGross, "Invalid changes. The Update File may be corrupt."},
        {"stream shorter than its size", MitGroesse(gut, 1000),
         "Invalid changes. The Update File may be corrupt."},
        {"256 MiB declared, no stream", MitGroesse(Bytes(gut.begin(), gut.begin() + 88), 256u << 20),
         "Invalid changes. The Update File may be corrupt."},
    };
    for (const auto& f : faelle) {
        Installer i;
        const auto log = i.Anwenden(f.paket);
        // Guards the two index accesses below; a shorter log ends the test instead of reading past
        // the end.
        ASSERT_GE(log.size(), 2u) << f.name;
        EXPECT_EQ(log[0], "Updates not applied.") << f.name;
        EXPECT_EQ(log[1], f.meldung) << f.name;
        EXPECT_TRUE(i.patcher.UpdateFailed) << f.name;
        // A refused package must not leave even a temporary file in the target.
        EXPECT_TRUE(i.Dateien().empty()) << f.name;
    }
    {
        // The table above checks only the first two lines, so the label error is compared in full
        // here. The label found is quoted with its trailing blank, which makes the difference
        // visible to the user.
        Installer i;
        const auto log = i.Anwenden(PaketBytes(nutzlast, einBlank));
        const std::string pfad = (i.pakete.pfad / "kv1.upd").string();
        EXPECT_EQ(log,
                  Zeilen({"Updates not applied.", "The file", "   " + pfad,
                          "is not an Update File supported by this version of Update.",
                          "Expecting ID label \"Update-32  1.03\" but found \"Update-32 1.03 \" instead."}));
    }
    {
        Installer i;
        // Calls the patcher directly, because Anwenden would first create the package that has to
        // be missing.
        i.patcher.ApplyUpdFile((i.pakete.pfad / "fehlt.upd").string());
        EXPECT_EQ(i.anzeige.logs.back(), Zeilen({"Updates not applied.", "Can't find file containing changes",
                                                 "   " + (i.pakete.pfad / "fehlt.upd").string()}));
    }
}

TEST(ApplyUpdFile, MissingTargetFolderFailsBeforeAnyFileIsTouched) {
    Installer i;
    // The target folder itself is not created on demand, unlike missing folders below it. The run
    // already stops when it tries to make its first temporary file there.
    i.patcher.UpdateTargetDir = i.ziel.Str() + "fehlt/";
    const auto log = i.Anwenden(PaketBytes(Nutzlast({HinzuEintrag("a.txt", BytesVon("a"))})));
    EXPECT_EQ(log, Zeilen({"Updates not applied.", "Cannot create a unique name for a temporary file."}));
    EXPECT_TRUE(i.patcher.UpdateFailed);
    EXPECT_TRUE(i.Dateien().empty());
}

TEST(ApplyUpdFile, EmptyOrShortPayloadAppliesNothing) {
    Installer i;
    EXPECT_EQ(i.Anwenden(PaketBytes({})), Zeilen({"There are no messages to report."}));
    Bytes kurz = Nutzlast({HinzuEintrag("a.txt", BytesVon("a"))});
    // Puts 284 zero bytes behind the last entry. They must count neither as an entry nor as an
    // error: the log ends with a.txt and UpdateFailed stays false.
    kurz.resize(kurz.size() + 284, 0);
    const auto log = i.Anwenden(PaketBytes(kurz));
    EXPECT_EQ(log, Zeilen({"Added new file:", "   " + i.Pfad("a.txt"), ""}));
    EXPECT_FALSE(i.patcher.UpdateFailed);
}

TEST(ApplyUpdFile, SkipsFailingEntriesAndGoesOn) {
    // Follows the failing entry in each package; its arrival shows that the reader found the right
    // start of the next entry after the failure.
    const Eintrag weiter = HinzuEintrag("weiter.txt", BytesVon("after"));
    Eintrag falscheNutzlastCrc = Patch("spiel.dll");
    falscheNutzlastCrc.daten.back() ^= 1;
    Bytes kaputterBlock = PatchAltNeu();
    // The entry is built from the patch after this change, so the damage surfaces while the patch
    // is applied, with another message than damaged patch data gives.
    kaputterBlock[kaputterBlock.size() - 20] ^= 1;  // a literal byte: block CRC no longer matches
    Eintrag falscheSignatur = HinzuEintrag("neu.txt", BytesVon("content"));
    falscheSignatur.neu.Crc ^= 1;
    Eintrag falschesErgebnis = Patch("spiel.dll");
    // Only the expected size is wrong by one here, yet it is reported with the CRC message, as
    // that one covers the whole signature of the result.
    falschesErgebnis.neu.SizeLow += 1;
    struct Fall {
        const char* name;
        Bytes vorher;  // of spiel.dll; empty: missing
        Eintrag eintrag;
        std::string meldung;
        // True where the entry is logged as skipped but the update still counts as successful.
        // Deleting a file that is already gone reaches the wanted state anyway.
        bool harmlos = false;
    };
    // Among the paths, sub\..\..\x.txt goes one folder down and two up, so it ends one above the
    // target although it starts inside.
    const std::vector<Fall> faelle = {
        {"already updated", NEU, Patch("spiel.dll"), "File already updated to version \"1.1\""},
        {"not the expected version", BytesVon("other"), Patch("spiel.dll"),
         "File is not expected version \"1.0\""},
        {"patch target missing", {}, Patch("spiel.dll"), "File not found."},
        {"patch data CRC", ALT, falscheNutzlastCrc, "Invalid changes. The Update File may be corrupt."},
        {"block CRC", ALT, PatchEintrag("spiel.dll", ALT, NEU, kaputterBlock), "Error applying changes."},
        {"added file CRC", ALT, falscheSignatur, "Added file fails CRC check."},
        {"patched file CRC", ALT, falschesErgebnis, "Updated file fails CRC check."},
        {"a file where a folder belongs", ALT, HinzuEintrag("spiel.dll\\neu.txt", BytesVon("x")),
         "Cannot replace file. The file may be read-only. If so, change the attribute and try again."},
        {"absolute path", ALT, HinzuEintrag("\\etc\\passwd", BytesVon("x")),
         "Invalid file name: the path leaves the target folder."},
        {"climbs out", ALT, HinzuEintrag("sub\\..\\..\\x.txt", BytesVon("x")),
         "Invalid file name: the path leaves the target folder."},
        // The system's calls end the name at the zero byte: it would name the folder above the target.
        {"climbs out behind a zero byte", ALT, HinzuEintrag(std::string("..\0\\x.txt", 8), BytesVon("x")),
         "Invalid file name: the path leaves the target folder."},
        {"delete of a missing file", ALT, LoeschEintrag("fehlt.txt"), "File not found.", true},
    };
    for (const auto& f : faelle) {
        Installer i;
        if (!f.vorher.empty()) i.Datei("spiel.dll", f.vorher);
        std::string relativ;
        // The log shows the path in the system's form and not as the entry spells it, so the
        // expected name goes through the same conversion.
        EintragsPfad(f.eintrag.name, relativ);
        const auto log = i.Anwenden(PaketBytes(Nutzlast({f.eintrag, weiter})));
        ASSERT_GE(log.size(), 4u) << f.name;
        EXPECT_EQ(log[0], "Skipping file: " + i.Pfad(relativ)) << f.name;
        EXPECT_EQ(log[1], "   " + f.meldung) << f.name;
        EXPECT_EQ(log[3], "Added new file:") << f.name;
        EXPECT_EQ(i.Inhalt("weiter.txt"), BytesVon("after")) << f.name;
        EXPECT_EQ(i.patcher.UpdateFailed, !f.harmlos) << f.name;
        if (!f.vorher.empty()) {
            EXPECT_EQ(i.Inhalt("spiel.dll"), f.vorher) << f.name;
        }
        // One file is weiter.txt alone, two are weiter.txt and the untouched spiel.dll. A higher
        // count would mean a leftover temporary file or a folder made for the failed entry.
        EXPECT_EQ(i.Dateien().size(), f.vorher.empty() ? 1u : 2u) << f.name;
    }
}

TEST(ApplyUpdFile, TargetThatCannotBeRemovedIsSkipped) {
    // A non-empty folder in the place of the file: it cannot be deleted.
    Installer i;
    i.Datei("belegt/inhalt.txt", BytesVon("keep"));
    const auto log = i.Anwenden(
        PaketBytes(Nutzlast({HinzuEintrag("belegt", BytesVon("x")), HinzuEintrag("b.txt", BytesVon("b"))})));
    EXPECT_EQ(
        log[1],
        "   Cannot delete old file. The file may be read-only. If so, change the attribute and try again.");
    // The failed entry must not hold up the next one, although the update as a whole counts as
    // failed.
    EXPECT_EQ(i.Inhalt("b.txt"), BytesVon("b"));
    EXPECT_TRUE(i.patcher.UpdateFailed);
}

TEST(ApplyUpdFile, ReplacementWhoseDeleteFailsContinuesBehindItsBytes) {
    // The new content of the failed entry holds what looks like an entry head: it must not be read as one.
    const Bytes falle = EintragBytes(HinzuEintrag("falle.txt", BytesVon("trap")));
    // With false there is no r.txt to delete; with true the name is taken by a folder that is not
    // empty. Both ways the reader must step over the full content of the entry to reach b.txt.
    for (bool belegt : {false, true}) {
        Installer i;
        if (belegt) i.Datei("r.txt/inhalt", BytesVon("keep"));
        i.Anwenden(
            PaketBytes(Nutzlast({HinzuEintrag("r.txt", falle, 4), HinzuEintrag("b.txt", BytesVon("b"))})));
        EXPECT_FALSE(i.Da("falle.txt")) << belegt;
        EXPECT_EQ(i.Inhalt("b.txt"), BytesVon("b")) << belegt;
    }
}

// The last entry fails after a patch, a replacement and an addition have gone through, so all
// three kinds of change have to be undone.
TEST(ApplyUpdFile, AllOrNothingRollsBackEveryChange) {
    Installer i;
    i.Datei("a.dll", ALT);
    i.Datei("b.txt", BytesVon("old b"));
    i.Datei("c.dll", BytesVon("not the old version"));
    PaketOptionen o;
    o.allesOderNichts = true;
    const auto log =
        i.Anwenden(PaketBytes(Nutzlast({Patch("a.dll"), HinzuEintrag("b.txt", BytesVon("new b"), 4),
                                        HinzuEintrag("n.txt", BytesVon("n")), Patch("c.dll")}),
                              o));
    EXPECT_EQ(i.Inhalt("a.dll"), ALT);
    EXPECT_EQ(i.Inhalt("b.txt"), BytesVon("old b"));
    EXPECT_EQ(i.Inhalt("c.dll"), BytesVon("not the old version"));
    // The exact set shows two things at once: the added n.txt is gone again, and no set-aside copy
    // of the old files remains.
    EXPECT_EQ(i.Dateien(), (std::set<std::string>{"a.dll", "b.txt", "c.dll"}));
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 4, log.end()),
              Zeilen({"", "Undoing changes because this update must be \"all or nothing.\"",
                      "Updates not applied.", ""}));
    EXPECT_TRUE(i.patcher.UpdateFailed);
}

TEST(ApplyUpdFile, AllOrNothingSucceedsAndRemovesSetAsideFiles) {
    Installer i;
    i.Datei("a.dll", ALT);
    i.Datei("b.txt", BytesVon("old b"));
    PaketOptionen o;
    o.allesOderNichts = true;
    // The delete of the missing file is harmless and must not set off a rollback, even when the
    // package is all or nothing.
    i.Anwenden(PaketBytes(
        Nutzlast({Patch("a.dll"), HinzuEintrag("b.txt", BytesVon("new b"), 4), LoeschEintrag("fehlt")}), o));
    EXPECT_FALSE(i.patcher.UpdateFailed);
    EXPECT_EQ(i.Dateien(), (std::set<std::string>{"a.dll", "b.txt"}));
    EXPECT_EQ(i.Inhalt("a.dll"), NEU);
}

TEST(ApplyUpdFile, AllOrNothingRollsBackOnAnyFailure) {
    // A failure that is not a file difference (here: memory running out while the window repaints).
    Installer i;
    i.Datei("a.dll", ALT);
    PaketOptionen o;
    o.allesOderNichts = true;
    // Built once and used for both runs, so that the counted run and the failing run repaint at
    // the same points.
    const Bytes paket = PaketBytes(Nutzlast({Patch("a.dll"), HinzuEintrag("n.txt", BytesVon("n"))}), o);
    i.anzeige.fehlerBeiZeichnung = 100;
    // Find the repaint at the second entry's start: count the repaints of a clean run first.
    {
        Installer probe;
        probe.Datei("a.dll", ALT);
        probe.Anwenden(paket);
        // Counting back from the end places the failure after a.dll has been patched: if the clean
        // run repaints 12 times, the failure is set to 9. A change in how often the dialog
        // repaints can move this point, and the 3 must then be checked again.
        i.anzeige.fehlerBeiZeichnung = probe.anzeige.zeichnungen - 3;
    }
    const auto log = i.Anwenden(paket);
    EXPECT_EQ(i.Inhalt("a.dll"), ALT);
    EXPECT_EQ(i.Dateien(), (std::set<std::string>{"a.dll"}));
    EXPECT_TRUE(i.patcher.UpdateFailed);
    // Searched for and not compared by position, because the number of lines before the rollback
    // message is not what this test is about.
    EXPECT_NE(
        std::find(log.begin(), log.end(), "Undoing changes because this update must be \"all or nothing.\""),
        log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "Updates not applied."), log.end());
}

TEST(ApplyUpdFile, ProgressFollowsThePayload) {
    AnzeigeRecorder anzeige;
    TProgressDlg dlg(anzeige);
    // 100 of 300 is 33 percent. Within the current file, 2 of 3 is 66.7 and shows as 67, so values
    // are rounded to the nearest number and not cut off. The general bar adds the current file's
    // progress to what was completed before: (100 + 2) of 300 is 34.
    dlg.SetTotal(300);
    dlg.SetCompleted(100);
    EXPECT_EQ(dlg.GeneralProgressBar, 33);
    dlg.CurrentTotal = 3;
    dlg.SetCurrentCompleted(2);
    EXPECT_EQ(dlg.ProgressBar, 67);
    EXPECT_EQ(dlg.GeneralProgressBar, 34);
}

namespace {

const std::string MELDUNG_LINK = "Invalid file name: the path runs through a symbolic link.";
const std::string MELDUNG_NICHT_GELOESCHT =
    "Cannot delete old file. The file may be read-only. If so, change the attribute and try again.";

// Every file and folder below the folder with its content ("/" for a folder, "->" for a link).
std::map<std::string, std::string> Stand(const fs::path& ordner) {
    std::map<std::string, std::string> s;
    // The iterator does not enter linked folders by default, so a link appears as one entry and
    // nothing from behind it gets into the snapshot.
    for (const auto& e : fs::recursive_directory_iterator(ordner)) {
        const std::string name = fs::relative(e.path(), ordner).string();
        // Must be asked before is_directory(), which follows links: a link to a folder would
        // otherwise be recorded as a plain folder, and its replacement by a real one would go
        // unnoticed.
        if (e.is_symlink())
            s[name] = "->" + fs::read_symlink(e.path()).string();
        else if (e.is_directory())
            s[name] = "/";
        else {
            const Bytes b = DateiLesen(e.path());
            s[name] = std::string(b.begin(), b.end());
        }
    }
    return s;
}

PaketOptionen AllesOderNichts(bool ja) {
    PaketOptionen o;
    o.allesOderNichts = ja;
    return o;
}

}  // namespace

TEST(ApplyUpdFile, LinksInsideTheTargetAreNeverFollowed) {
    struct Fall {
        const char* name;
        Eintrag eintrag;
    };
    const std::vector<Fall> faelle = {
        {"add through a folder link", HinzuEintrag("lnk\\evil.txt", BytesVon("evil"))},
        {"add in a new folder below a link", HinzuEintrag("lnk\\neu\\evil.txt", BytesVon("evil"))},
        {"replace through a folder link", HinzuEintrag("lnk\\f.txt", BytesVon("evil"), 4)},
        {"patch through a folder link", Patch("lnk\\spiel.dll")},
        {"delete through a folder link", LoeschEintrag("lnk\\f.txt")},
        {"add over a file link", HinzuEintrag("dateilink", BytesVon("evil"))},
        {"patch a file link", Patch("dateilink")},
        {"delete a file link", LoeschEintrag("dateilink")},
    };
    for (bool aon : {false, true}) {
        for (const auto& f : faelle) {
            Installer i;
            TempOrdner aussen;
            // The outside files are bait. f.txt could be replaced or deleted, and spiel.dll holds
            // exactly the old version, so a patch that followed the link would succeed and show up
            // in the comparison.
            DateiSchreiben(aussen.pfad / "f.txt", BytesVon("outside"));
            DateiSchreiben(aussen.pfad / "spiel.dll", ALT);
            fs::create_directory_symlink(aussen.pfad, i.ziel.pfad / "lnk");
            fs::create_symlink(aussen.pfad / "spiel.dll", i.ziel.pfad / "dateilink");
            const auto vorher = Stand(i.ziel.pfad), aussenVorher = Stand(aussen.pfad);
            const auto log = i.Anwenden(PaketBytes(Nutzlast({f.eintrag}), AllesOderNichts(aon)));
            ASSERT_GE(log.size(), 2u) << f.name;
            EXPECT_EQ(log[1], "   " + MELDUNG_LINK) << f.name;
            EXPECT_TRUE(i.patcher.UpdateFailed) << f.name;
            EXPECT_EQ(Stand(aussen.pfad), aussenVorher) << f.name;
            // The snapshot includes the links themselves: they must still be there with the same
            // destination, and no folder or temporary file may have been added beside them.
            EXPECT_EQ(Stand(i.ziel.pfad), vorher) << f.name;
        }
    }
}

TEST(ApplyUpdFile, TemporaryFilesAreMadeExclusivelyAndNeverReopenedByName) {
    // Once the package is unpacked, every temporary name becomes a link to a file outside.
    Installer i;
    TempOrdner aussen;
    i.anzeige.beimZeichnen = [&] {
        // Covers all 65536 names from Update0000.tmp to UpdateFFFF.tmp, so no free name of this
        // pattern is left.
        for (unsigned n = 0; n < 0x10000; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "Update%04X.tmp", n);
            fs::create_symlink(aussen.pfad / name, i.ziel.pfad / name);
        }
    };
    i.Anwenden(PaketBytes(Nutzlast({HinzuEintrag("neu.txt", BytesVon("content"))})));
    // The links point to files that do not exist. Opening one of them for creation without
    // demanding a new file would create its destination, so an empty outside folder proves that
    // none was followed.
    EXPECT_TRUE(Stand(aussen.pfad).empty());
    EXPECT_FALSE(i.Da("neu.txt"));
    EXPECT_TRUE(i.patcher.UpdateFailed);
}

TEST(ApplyUpdFile, FolderWhereTheFileBelongsFailsTheEntryInBothModes) {
    struct Fall {
        const char* name;
        Eintrag eintrag;
        std::string meldung;
    };
    // An empty folder has its own case because a general remove call deletes empty folders without
    // complaint, while it fails on full ones.
    const std::vector<Fall> faelle = {
        {"delete", LoeschEintrag("ordner"), MELDUNG_NICHT_GELOESCHT},
        {"add", HinzuEintrag("ordner", BytesVon("x")), MELDUNG_NICHT_GELOESCHT},
        {"replace", HinzuEintrag("ordner", BytesVon("x"), 4), MELDUNG_NICHT_GELOESCHT},
        {"delete of an empty folder", LoeschEintrag("leer"), MELDUNG_NICHT_GELOESCHT},
        {"patch", Patch("ordner"),
         "Is a directory\r\nFile may be in use by another process or may be marked read-only."},
    };
    // Both modes are needed because a rename moves a folder aside as readily as a file, so setting
    // the old file aside would not fail by itself.
    for (bool aon : {false, true}) {
        for (const auto& f : faelle) {
            Installer i;
            i.Datei("ordner/inhalt.txt", BytesVon("keep"));
            i.Datei("a.txt", BytesVon("old a"));
            fs::create_directory(i.ziel.pfad / "leer");
            const auto vorher = Stand(i.ziel.pfad);
            const auto log = i.Anwenden(PaketBytes(
                Nutzlast({HinzuEintrag("a.txt", BytesVon("new a"), 4), f.eintrag}), AllesOderNichts(aon)));
            const auto zeile = std::find(log.begin(), log.end(), "Skipping file: " + i.Pfad(f.eintrag.name));
            ASSERT_NE(zeile, log.end()) << f.name << aon;
            std::string meldung = f.meldung;
            // Brings the line ends to \n so that the cut below finds the end of the first line.
            // Only that line is compared; a message without a break stays whole, because substr
            // then gets npos.
            for (std::size_t k; (k = meldung.find("\r\n")) != std::string::npos;) meldung.replace(k, 2, "\n");
            EXPECT_EQ(zeile[1], "   " + meldung.substr(0, meldung.find('\n'))) << f.name << aon;
            EXPECT_TRUE(i.patcher.UpdateFailed) << f.name << aon;
            auto erwartet = vorher;
            // The replacement of a.txt ran before the failing entry: it stays in a normal package
            // and is undone in an all-or-nothing one.
            if (!aon) erwartet["a.txt"] = "new a";
            EXPECT_EQ(Stand(i.ziel.pfad), erwartet) << f.name << aon;
        }
    }
}

TEST(ApplyUpdFile, MissingFoldersAreMadeInsideTheTargetAndRolledBackWithThePackage) {
    {
        Installer i;
        const auto log =
            i.Anwenden(PaketBytes(Nutzlast({HinzuEintrag("sub\\deeper\\new.txt", BytesVon("n"))})));
        EXPECT_EQ(log, Zeilen({"Added new file:", "   " + i.Pfad("sub/deeper/new.txt"), ""}));
        EXPECT_FALSE(i.patcher.UpdateFailed);
        EXPECT_EQ(i.Inhalt("sub/deeper/new.txt"), BytesVon("n"));
    }
    {
        Installer i;
        i.Datei("sub/alt.txt", BytesVon("old"));
        i.Datei("c.dll", BytesVon("not the old version"));
        const auto vorher = Stand(i.ziel.pfad);
        // Rollback has to remove the folders it made, sub/deeper, neu and neu/x, but must keep
        // sub, which was there before and holds a file.
        i.Anwenden(PaketBytes(Nutzlast({HinzuEintrag("sub\\deeper\\new.txt", BytesVon("n")),
                                        HinzuEintrag("neu\\x\\y.txt", BytesVon("y")), Patch("c.dll")}),
                              AllesOderNichts(true)));
        EXPECT_TRUE(i.patcher.UpdateFailed);
        EXPECT_EQ(Stand(i.ziel.pfad), vorher);
    }
}

namespace {

// A target with files to patch, replace, delete and keep, and a package that touches all of
// them and adds files in new folders.
struct Szenario {
    // Both maps have the form that Stand returns, with slashes in the names and "/" as the content
    // of a folder, so they can be compared with a snapshot directly.
    std::map<std::string, std::string> alt, neu;
    Bytes paket;
};

Szenario KillSzenario(bool aon) {
    Szenario s;
    std::vector<Eintrag> eintraege;
    s.alt["a.dll"] = std::string(ALT.begin(), ALT.end());
    eintraege.push_back(Patch("a.dll"));
    for (int k = 0; k < 6; ++k) {
        const std::string name = "r" + std::to_string(k) + ".txt";
        s.alt[name] = "old " + name;
        eintraege.push_back(HinzuEintrag(name, BytesVon("new " + name), 4));
    }
    s.alt["weg.txt"] = "obsolete";
    eintraege.push_back(LoeschEintrag("weg.txt"));
    eintraege.push_back(HinzuEintrag("sub\\deeper\\n.txt", BytesVon("new n")));
    eintraege.push_back(HinzuEintrag("n2.txt", BytesVon("new n2")));
    s.alt["bleibt.txt"] = "kept";
    // The new state starts as a copy, so the old one must be complete by now. This carries over
    // bleibt.txt, which the package never mentions.
    s.neu = s.alt;
    s.neu["a.dll"] = std::string(NEU.begin(), NEU.end());
    for (int k = 0; k < 6; ++k)
        s.neu["r" + std::to_string(k) + ".txt"] = "new r" + std::to_string(k) + ".txt";
    s.neu.erase("weg.txt");
    // New folders are listed as well, because the snapshot records them as entries.
    s.neu["sub"] = "/";
    s.neu["sub/deeper"] = "/";
    s.neu["sub/deeper/n.txt"] = "new n";
    s.neu["n2.txt"] = "new n2";
    s.paket = PaketBytes(Nutzlast(eintraege), AllesOderNichts(aon));
    return s;
}

void Anlegen(Installer& i, const std::map<std::string, std::string>& stand) {
    // Entries marked "/" are folders and are not written as files, so an empty folder in the map
    // would not be created.
    for (const auto& [name, inhalt] : stand)
        if (inhalt != "/") i.Datei(name, BytesVon(inhalt));
}

// What the target holds apart from the logs that batch runs write beside the files.
std::map<std::string, std::string> Dateistand(const fs::path& ordner) {
    auto s = Stand(ordner);
    // Just these two endings are dropped. A leftover Update0000.tmp would stay in the map and fail
    // the comparison.
    std::erase_if(s, [](const auto& e) { return e.first.ends_with(".log") || e.first.ends_with(".err"); });
    return s;
}

}  // namespace

TEST(ApplyUpdFile, StopAfterAnyChangeEndsInTheOldOrTheNewStateAfterTheNextRun) {
    for (bool aon : {true, false}) {
        const Szenario s = KillSzenario(aon);
        int aenderungen = 0;
        {
            Installer probe;
            Anlegen(probe, s.alt);
            // A full run first counts the changes. Each number from 1 to that count then becomes a
            // stopping point, so new steps in the patcher are covered without touching this test.
            probe.patcher.NachAenderung = [&] { ++aenderungen; };
            probe.Anwenden(s.paket);
            ASSERT_FALSE(probe.patcher.UpdateFailed);
            ASSERT_EQ(Dateistand(probe.ziel.pfad), s.neu);
        }
        // Keeps the loop below from passing with hardly any stops, should the hook no longer be
        // called after the single steps.
        ASSERT_GT(aenderungen, 20);
        for (int n = 1; n <= aenderungen; ++n) {
            Installer i;
            Anlegen(i, s.alt);
            // The child inherits a copy of the output buffers. Emptying them before the fork keeps
            // pending output from being written twice.
            std::fflush(nullptr);
            const pid_t kind = ::fork();
            if (kind == 0) {
                i.patcher.BatchMode = true;
                int zaehler = 0;
                i.patcher.NachAenderung = [&] {
                    // _exit runs no destructors and no exit handlers, so the target stays as it is
                    // in mid-update, as after a killed process, and the child does not clear away
                    // folders the parent still needs.
                    if (++zaehler == n) ::_exit(0);
                };
                DateiSchreiben(i.pakete.pfad / "kv1.upd", s.paket);
                i.patcher.ApplyUpdFile((i.pakete.pfad / "kv1.upd").string());
                ::_exit(1);
            }
            int status = 0;
            ::waitpid(kind, &status, 0);
            // The child exits with 0 only from the hook. Status 1 means that the run ended before
            // change n was reached, and then the stop was not tested.
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << n;
            // The next run, here with a package that changes nothing, first settles the stopped one.
            const auto log = i.Anwenden(PaketBytes({}));
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log[0], "An earlier update of this folder was interrupted:") << n;
            const auto stand = Dateistand(i.ziel.pfad);
            if (aon) {
                // The snapshot is compared as a whole, so a mixture of old and new files fails,
                // and so does a leftover temporary file.
                EXPECT_TRUE(stand == s.alt || stand == s.neu) << "stopped after change " << n;
            } else {
                // Each file is old or new as a whole, and no temporary file is left.
                for (const auto& [name, inhalt] : stand) {
                    const bool alt = s.alt.count(name) && s.alt.at(name) == inhalt;
                    const bool neu = s.neu.count(name) && s.neu.at(name) == inhalt;
                    EXPECT_TRUE(alt || neu) << name << " stopped after change " << n;
                }
                for (const auto& [name, inhalt] : s.alt) {
                    // Files that exist before and after the update may not be missing at any stop.
                    // weg.txt is left out of this check, since its deletion may or may not have
                    // happened.
                    if (s.neu.count(name)) {
                        EXPECT_TRUE(stand.count(name)) << name << " stopped after change " << n;
                    }
                }
            }
            // Applied again, the package brings the new state.
            i.Anwenden(s.paket);
            // UpdateFailed is not checked here. If the stopped run had already patched a.dll, the
            // second pass skips it as already updated and counts as failed, yet the files must
            // still end up in the new state.
            EXPECT_EQ(Dateistand(i.ziel.pfad), s.neu) << "stopped after change " << n;
        }
    }
}

TEST(ApplyUpdFile, JournalOfAnInterruptedRunIsNotLeftBehindOnNormalRuns) {
    Installer i;
    i.Datei("a.dll", ALT);
    i.Anwenden(
        PaketBytes(Nutzlast({Patch("a.dll"), HinzuEintrag("b.txt", BytesVon("b"))}), AllesOderNichts(true)));
    EXPECT_EQ(i.Dateien(), (std::set<std::string>{"a.dll", "b.txt"}));
    // The second run would begin its log with the notice of an interrupted update if the first had
    // left its journal behind; an empty report proves that it did not.
    const auto log = i.Anwenden(PaketBytes({}));
    EXPECT_EQ(log, Zeilen({"There are no messages to report."}));
}
