// pw.res and the hashes beside it: nothing in clear, old clear records accepted once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "duzo/engine/passwortdatei.h"
#include "tests/duzo/engine/testordner.h"

using namespace duzo;
using tischtest::TTestOrdner;

namespace {
// Builds a record in the old layout: the name at offset 0, the password in clear at 13 and a date
// as a double at 24, which ends the record at 32 bytes. Each text is stored as a length byte
// followed by its characters, so "alt" puts a 3 at offset 13.
TBytes AlterSatz(const std::string& name, const std::string& passwort) {
    // Filled with zeros so that the bytes behind short texts are defined and whole records can be
    // compared.
    TBytes b(PwSatzGroesse, 0);
    KurzTextSchreiben(&b[0], PwNameFeld, name);
    KurzTextSchreiben(&b[13], PwPasswortFeld, passwort);
    DoubleSchreiben(&b[24], 40000.5);
    return b;
}
}  // namespace

TEST(Passwortdatei, HinzufuegenSpeichertNichtsImKlartext) {
    TTestOrdner ordner;
    const auto pw = ordner / "pw.res";
    // Asked before pw.res exists: a missing file means an unknown player, not an error.
    EXPECT_EQ(PasswortPruefen(pw, "Anna", "x"), TPasswortErgebnis::Unbekannt);
    ASSERT_EQ(SpielerHinzufuegen(pw, "  Anna ", "geheim12345", 46100.0), THinzufuegen::Hinzugefuegt);
    // Dereferencing the result relies on the file being there, which the ASSERT on the line before
    // has made sure of.
    const auto b = *DateiLesen(pw);
    ASSERT_EQ(b.size(), PwSatzGroesse);
    EXPECT_EQ(KurzTextLesen(&b[0], PwNameFeld), "Anna");
    // The password field of a new record, its length byte included, stays zero; the password lives
    // on only as a hash in pwhash.res.
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 13, b.begin() + 22), std::vector<std::uint8_t>(9, 0));
    EXPECT_EQ(DoubleLesen(&b[24]), 46100.0);
    const std::string hashes = ordner.Text("pwhash.res");
    // Searches for the beginning of the password only, so that a shortened copy would be found
    // too.
    EXPECT_EQ(hashes.find("geheim"), std::string::npos);
    EXPECT_NE(hashes.find("$argon2id$"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(PwHashDatei(pw).c_str(), &st), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner and
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    EXPECT_EQ(PasswortPruefen(pw, "Anna", "geheim12345"), TPasswortErgebnis::Richtig);
    // One character short, and equal to the right password in its first eight characters. The
    // whole password must therefore count, not just as much as the nine bytes of the old field
    // could hold. The next check shows that names are case sensitive.
    EXPECT_EQ(PasswortPruefen(pw, "Anna", "geheim1234"), TPasswortErgebnis::Falsch);
    EXPECT_EQ(PasswortPruefen(pw, "anna", "geheim12345"), TPasswortErgebnis::Unbekannt);
    EXPECT_EQ(NamenAusPwRes(pw), (std::vector<std::string>{"Anna"}));
}

TEST(Passwortdatei, GleichGespeicherteNamenKoennenNichtBeideHinzukommen) {
    TTestOrdner ordner;
    const auto pw = ordner / "pw.res";
    // The name field keeps 12 characters, so this name and the next are both stored as
    // "Annabelle123". The clash has to be found on the shortened form, or two players would share
    // one record.
    ASSERT_EQ(SpielerHinzufuegen(pw, "Annabelle1234", "a", 1.0), THinzufuegen::Hinzugefuegt);
    EXPECT_EQ(SpielerHinzufuegen(pw, "Annabelle123X", "b", 1.0), THinzufuegen::NameVergeben);
    EXPECT_EQ(SpielerHinzufuegen(pw, "   ", "b", 1.0), THinzufuegen::NameLeer);
    EXPECT_EQ(SpielerHinzufuegen(pw, "Beat", "", 1.0), THinzufuegen::PasswortLeer);
    EXPECT_EQ(HinzufuegenMeldung(THinzufuegen::NameVergeben),
              "Diesen Namen gibt es bereits. Bitte wählen Sie einen anderen Namen.");
    EXPECT_EQ(NamenAusPwRes(pw), (std::vector<std::string>{"Annabelle123"}));
}

TEST(Passwortdatei, AlterKlartextsatzWirdEinmalAngenommenUndUmgeschrieben) {
    TTestOrdner ordner;
    const auto pw = ordner / "pw.res";
    TBytes alt = AlterSatz("Beat", "alt");
    TBytes zweiter = AlterSatz("Cla", "c");
    // The reader must limit this length to the field: the last check of the test expects a name of
    // 12 characters, not 60, which would run on into the bytes that follow.
    zweiter[0] = 60;  // a length byte larger than its field
    TBytes alles = alt;
    alles.insert(alles.end(), zweiter.begin(), zweiter.end());
    // Makes the file 2 * 32 + 7 = 71 bytes long. The seven spare bytes must not be taken for a
    // third record, hence the two names expected at the end.
    alles.resize(alles.size() + 7, 0x33);  // a short last record
    ASSERT_TRUE(DateiErsetzen(pw, alles));

    EXPECT_EQ(PasswortPruefen(pw, "Beat", "falsch"), TPasswortErgebnis::Falsch);
    // A mere beginning of the stored password must not pass, so the lengths have to be compared as
    // well.
    EXPECT_EQ(PasswortPruefen(pw, "Beat", "al"), TPasswortErgebnis::Falsch);
    EXPECT_EQ(DateiLesen(pw)->at(13), 3);  // a wrong password changes nothing
    EXPECT_EQ(PasswortPruefen(pw, "Beat", "alt"), TPasswortErgebnis::Richtig);
    // Read again after the first success: the clear password is gone, while the date and the
    // neighbouring record are as before. Rewriting may touch only the password field of the
    // matching record.
    const auto b = *DateiLesen(pw);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 13, b.begin() + 22), std::vector<std::uint8_t>(9, 0));
    EXPECT_EQ(DoubleLesen(&b[24]), 40000.5);
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 32, b.begin() + 64),
              zweiter);  // the next record untouched
    // The same question as above but by another way, since the clear text has been wiped and only
    // the hash can answer now.
    EXPECT_EQ(PasswortPruefen(pw, "Beat", "alt"), TPasswortErgebnis::Richtig);
    EXPECT_EQ(PasswortPruefen(pw, "Beat", "falsch"), TPasswortErgebnis::Falsch);
    EXPECT_EQ(NamenAusPwRes(pw).size(), 2u);
    EXPECT_EQ(NamenAusPwRes(pw)[1].size(), 12u);
}

namespace {
// pwhash.res as a file of an earlier version: every given line as it stands.
void HashesAlsAlteDatei(const std::filesystem::path& pw, const std::vector<std::string>& zeilen) {
    std::string text;
    for (const auto& z : zeilen) text += z + "\n";
    // A failed ASSERT in a helper leaves the helper only; the calling test would carry on.
    ASSERT_TRUE(DateiErsetzen(PwHashDatei(pw), TBytes(text.begin(), text.end())));
}

// The hash a player's line of pwhash.res holds (the text after the first "=").
std::string HashZeile(const std::string& hashes, const std::string& schluessel) {
    const auto anfang = hashes.find(schluessel + "=");
    // An empty text stands for a key without a line, so callers can compare results without a
    // separate check.
    if (anfang == std::string::npos) return "";
    const auto ende = hashes.find('\n', anfang);
    // Takes what lies between the "=" and the line end. For "Anna=xyz" with a newline at 8, it
    // starts at 5 and takes 8 - 0 - 4 - 1 = 3 characters. Without a newline the count becomes huge
    // and substr stops at the end of the text.
    return hashes.substr(anfang + schluessel.size() + 1, ende - anfang - schluessel.size() - 1);
}
}  // namespace

// In the earlier key "ü", byte 252, gave "M_252ller", and so did byte 25 followed by a "2".
// Likewise a space, byte 32, and byte 3 followed by "2" both gave "a_32b". The key now used writes
// two hex digits after "%", which ends at a fixed place: "M%FCller" against "M%192ller". The
// literals are split because "\x192" would be read as one escape.
TEST(Passwortdatei, NamenDieSichNurInMaskiertenZeichenUnterscheidenHabenJeIhrPasswort) {
    TTestOrdner ordner;
    const auto pw = ordner / "pw.res";
    // Pairs that the earlier key ("_" and the decimal byte) could not tell apart, and names that
    // look like keys.
    const std::vector<std::string> namen = {"Müller",
                                            "M\x19"
                                            "2ller",
                                            "M_252ller",
                                            "M%FCller",
                                            "a b",
                                            "a\x03"
                                            "2b"};
    for (std::size_t i = 0; i < namen.size(); ++i)
        ASSERT_EQ(SpielerHinzufuegen(pw, namen[i], "pw" + std::to_string(i), 1.0), THinzufuegen::Hinzugefuegt)
            << namen[i];
    // Each name its own line, each password its own name's.
    const std::string hashes = ordner.Text("pwhash.res");
    // Two names falling on the same key would share a line and lower this count.
    EXPECT_EQ(std::count(hashes.begin(), hashes.end(), '\n'), static_cast<long>(namen.size())) << hashes;
    for (std::size_t i = 0; i < namen.size(); ++i)
        EXPECT_EQ(PasswortPruefen(pw, namen[i], "pw" + std::to_string(i)), TPasswortErgebnis::Richtig)
            << namen[i];
    // "pw1" belongs to the second name, the one that used to share its key with this one.
    EXPECT_EQ(PasswortPruefen(pw, "Müller", "pw1"), TPasswortErgebnis::Falsch);
}

TEST(Passwortdatei, AlteSchluesselGeltenWoSieEindeutigSindUndWerdenUmgestellt) {
    TTestOrdner ordner;
    const auto pw = ordner / "pw.res";
    ASSERT_EQ(SpielerHinzufuegen(pw, "Müller", "mueller", 1.0), THinzufuegen::Hinzugefuegt);
    ASSERT_EQ(SpielerHinzufuegen(pw, "Anna", "anna", 1.0), THinzufuegen::Hinzugefuegt);
    const std::string neu = ordner.Text("pwhash.res");
    // Puts the freshly made hashes back under the old keys. "Anna" has nothing to mask, so her key
    // is the same in both forms.
    HashesAlsAlteDatei(pw, {"Anna=" + HashZeile(neu, "Anna"), "M_252ller=" + HashZeile(neu, "M%FCller")});
    // The old key may still be used here because only one name in pw.res leads to it.
    EXPECT_EQ(PasswortPruefen(pw, "Müller", "mueller"), TPasswortErgebnis::Richtig);

    // Another name with the same old key comes: Müller's hash moves to its own key first.
    ASSERT_EQ(SpielerHinzufuegen(pw,
                                 "M\x19"
                                 "2ller",
                                 "fremd", 1.0),
              THinzufuegen::Hinzugefuegt);
    const std::string hashes = ordner.Text("pwhash.res");
    EXPECT_EQ(hashes.find("M_252ller"), std::string::npos);
    // The hash is moved as it stands, not made anew, which would be impossible without the
    // password. It has to happen before the second name is stored, while the owner of the old key
    // is still certain.
    EXPECT_EQ(HashZeile(hashes, "M%FCller"), HashZeile(neu, "M%FCller"));
    EXPECT_EQ(PasswortPruefen(pw, "Müller", "mueller"), TPasswortErgebnis::Richtig);
    EXPECT_EQ(PasswortPruefen(pw, "Müller", "fremd"), TPasswortErgebnis::Falsch);
    EXPECT_EQ(PasswortPruefen(pw,
                              "M\x19"
                              "2ller",
                              "fremd"),
              TPasswortErgebnis::Richtig);
    EXPECT_EQ(PasswortPruefen(pw, "Anna", "anna"), TPasswortErgebnis::Richtig);
}

TEST(Passwortdatei, EinAlterSchluesselZweierNamenIstBeschaedigtBisJederEinNeuesPasswortSetzt) {
    TTestOrdner ordner;
    const auto pw = ordner / "pw.res";
    ASSERT_EQ(SpielerHinzufuegen(pw, "Müller", "mueller", 1.0), THinzufuegen::Hinzugefuegt);
    ASSERT_EQ(SpielerHinzufuegen(pw,
                                 "M\x19"
                                 "2ller",
                                 "fremd", 1.0),
              THinzufuegen::Hinzugefuegt);
    // An earlier version let the second name overwrite the first one's hash.
    HashesAlsAlteDatei(pw, {"M_252ller=" + HashZeile(ordner.Text("pwhash.res"), "M%192ller")});
    // Even "fremd", which fits this hash, is refused for both: nobody can tell whose hash it is,
    // and accepting it would let one player in under the other's name.
    EXPECT_EQ(PasswortPruefen(pw, "Müller", "fremd"), TPasswortErgebnis::Beschaedigt);
    EXPECT_EQ(PasswortPruefen(pw,
                              "M\x19"
                              "2ller",
                              "fremd"),
              TPasswortErgebnis::Beschaedigt);

    // Adding an existing name succeeds here only because its hash is damaged. It sets a new
    // password for that record instead of appending a second one.
    ASSERT_EQ(SpielerHinzufuegen(pw, "Müller", "neu", 2.0), THinzufuegen::Hinzugefuegt);
    EXPECT_EQ(NamenAusPwRes(pw).size(), 2u);  // the record stays
    EXPECT_EQ(PasswortPruefen(pw, "Müller", "neu"), TPasswortErgebnis::Richtig);
    EXPECT_EQ(PasswortPruefen(pw,
                              "M\x19"
                              "2ller",
                              "fremd"),
              TPasswortErgebnis::Beschaedigt);
    // Once the name has a valid hash of its own, the usual rule holds again and adding it is
    // refused.
    EXPECT_EQ(SpielerHinzufuegen(pw, "Müller", "noch", 3.0), THinzufuegen::NameVergeben);
    ASSERT_EQ(SpielerHinzufuegen(pw,
                                 "M\x19"
                                 "2ller",
                                 "fremd2", 2.0),
              THinzufuegen::Hinzugefuegt);
    EXPECT_EQ(PasswortPruefen(pw,
                              "M\x19"
                              "2ller",
                              "fremd2"),
              TPasswortErgebnis::Richtig);
    EXPECT_EQ(ordner.Text("pwhash.res").find("M_252ller"), std::string::npos);  // no one's any more
}

TEST(Passwortdatei, EinHashTeurerAlsDesProgrammsEigenerWirdNichtGerechnet) {
    TTestOrdner ordner;
    const auto pw = ordner / "pw.res";
    ASSERT_EQ(SpielerHinzufuegen(pw, "Anna", "anna", 1.0), THinzufuegen::Hinzugefuegt);
    // A genuine hash serves as the pattern, so that the lines built below differ from a valid one
    // in their costs only.
    const std::string eigener = HashZeile(ordner.Text("pwhash.res"), "Anna");
    // Skips the four characters ",p=1", so rest begins with the "$" before the salt and can be
    // joined directly to other costs.
    const std::string rest = eigener.substr(eigener.find(",p=1$") + 4);
    // Each of these would take a gigabyte or many seconds if it were computed.
    for (const std::string kosten : {"m=1048576,t=4,p=1", "m=65537,t=2,p=1", "m=65536,t=3,p=1",
                                     "m=65536,t=2,p=4", "m=99999999999999999999,t=2,p=1"}) {
        HashesAlsAlteDatei(pw, {"Anna=$argon2id$v=19$" + kosten + rest});
        // Beschaedigt and not Falsch: the hash is rejected by its costs before any password is
        // compared with it.
        EXPECT_EQ(PasswortPruefen(pw, "Anna", "anna"), TPasswortErgebnis::Beschaedigt) << kosten;
    }
    // The counter-check: rewritten in the same way but with its own costs, the hash is accepted,
    // so the refusals above come from the costs alone.
    HashesAlsAlteDatei(pw, {"Anna=" + eigener});
    EXPECT_EQ(PasswortPruefen(pw, "Anna", "anna"), TPasswortErgebnis::Richtig);

    HashesAlsAlteDatei(pw, {"Anna=$argon2id$v=19$m=1048576,t=4,p=1" + rest});
    // A hash that is too costly counts as damaged, so the player can get in again by setting a new
    // password.
    EXPECT_EQ(SpielerHinzufuegen(pw, "Anna", "neu", 2.0), THinzufuegen::Hinzugefuegt);
    EXPECT_EQ(PasswortPruefen(pw, "Anna", "neu"), TPasswortErgebnis::Richtig);
}

TEST(Passwortdatei, NamenAusserhalbVonWindows1252WerdenAbgewiesen) {
    TTestOrdner ordner;
    const auto pw = ordner / "pw.res";
    // Neither Cyrillic letters nor the Greek omega exist in Windows-1252. They must be refused,
    // since replacing them could make different names equal in the file.
    EXPECT_EQ(SpielerHinzufuegen(pw, "Дима", "a", 1.0), THinzufuegen::NameNichtDarstellbar);
    EXPECT_EQ(SpielerHinzufuegen(pw, "Ωmega", "a", 1.0), THinzufuegen::NameNichtDarstellbar);
    // These special characters do exist there and take one byte each, so the 11 characters fit
    // into the field's 12, although the same text needs 15 bytes in UTF-8.
    EXPECT_EQ(SpielerHinzufuegen(pw, "Zoë Œuvre €", "a", 1.0), THinzufuegen::Hinzugefuegt);
    // A question mark typed by the player is an ordinary character and must not be mistaken for a
    // sign of failed conversion.
    EXPECT_EQ(SpielerHinzufuegen(pw, "W?", "a", 1.0), THinzufuegen::Hinzugefuegt);
    EXPECT_EQ(HinzufuegenMeldung(THinzufuegen::NameNichtDarstellbar), NameNichtDarstellbarMeldung());
    // Only the two accepted names have records, in the order they were added; the refused ones
    // left nothing behind.
    EXPECT_EQ(NamenAusPwRes(pw), (std::vector<std::string>{"Zoë Œuvre €", "W?"}));
}
