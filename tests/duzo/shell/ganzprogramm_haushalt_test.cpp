// The whole program's housekeeping as a user meets it: with packing switched on the close leaves
// the generated files in the pack and the next start brings them back; the deinstall of the menu
// takes away every file the program made and nothing else.
#include <gtest/gtest.h>

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <chrono>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "common/inidatei.h"
#include "duzo/shell/signatur.h"
#include "platform/files.h"
#include "tests/duzo/shell/ganzprogramm_testhilfe.h"

namespace fs = std::filesystem;

namespace {

class GanzprogrammHaushalt : public TGanzesProgrammBasis {
  protected:
    void Schliessen() {
        P->Fenster->close();
        ASSERT_TRUE(P->Form->Geschlossen);
        P.reset();
        platform::ProcessMessages();
    }
    void Neustart() {
        Einzelstart.EinzelstartFreigeben();
        ASSERT_EQ(Einzelstart.EinzelstartPruefen(*Kommandozeile, common::ProgrammDatei()),
                  TEinzelstart::Weiter);
        P = std::make_unique<TProgramm>();
        ProgrammAufbauen(*P, *Kommandozeile, Einzelstart);
        P->Fenster->show();
    }
    // The files below the data folder, relative to it.
    std::set<std::string> Dateien() const {
        std::set<std::string> namen;
        for (const auto& e : fs::recursive_directory_iterator(Daten))
            if (!e.is_directory()) namen.insert(fs::relative(e.path(), Daten).string());
        return namen;
    }
    // What the deinstall list of the options names, as paths below the data folder.
    std::set<std::string> Registriert() const {
        std::set<std::string> namen;
        for (std::string name : P->Form->OptionenIni->ReadSection("Deinstall")) {
            for (char& c : name)
                if (c == '\\') c = '/';
            namen.insert(name);
        }
        return namen;
    }
};

}  // namespace

TEST_F(GanzprogrammHaushalt, MitPackenBleibenDieDateienZwischenZweiStartsImPack) {
    P->Form->OptionenIni->WriteBool("Allgemein", "jasspack", true);
    // The running program's own start log and window handle file are never packed.
    const std::set<std::string> eigene = {"kvLog.txt", "mh2.dat"};
    std::map<std::string, std::string> vorher;
    for (const std::string& name : Registriert())
        if (fs::is_regular_file(Daten + name) && name.find("optionen") == std::string::npos &&
            name.find("jasspack") == std::string::npos && !eigene.contains(name))
            vorher[name] = DateiLesen(Daten + name);
    ASSERT_TRUE(vorher.contains("top20fi.res"));
    ASSERT_TRUE(vorher.contains("halloff.res"));
    ASSERT_TRUE(vorher.contains("pw.res"));
    Schliessen();

    EXPECT_TRUE(Da("jasspack.inf"));
    EXPECT_TRUE(Da("jasspack.dat"));
    EXPECT_TRUE(Da("optionen.txt"));
    for (const auto& [name, inhalt] : vorher) EXPECT_FALSE(Da(name)) << name << " liegt nicht im Pack";

    Neustart();
    for (const auto& [name, inhalt] : vorher) {
        ASSERT_TRUE(Da(name)) << name;
        EXPECT_EQ(DateiLesen(Daten + name), inhalt) << name;
    }
    Schliessen();
}

TEST_F(GanzprogrammHaushalt, EinBeschaedigterPackWirdNichtUeberschriebenUndNichtsGeloescht) {
    P->Form->OptionenIni->WriteBool("Allgemein", "jasspack", true);
    Schliessen();
    // The container lost its end.
    const auto groesse = fs::file_size(Daten + "jasspack.dat");
    ASSERT_GT(groesse, 10u);
    fs::resize_file(Daten + "jasspack.dat", groesse - 10);
    const std::string liste = DateiLesen(Daten + "jasspack.inf");
    Neustart();
    EXPECT_NE(DateiLesen(Daten + "errors_kva.txt").find("PackAuspacken"), std::string::npos);
    // The files it held whole are back.
    EXPECT_TRUE(Da(liste.substr(0, liste.find('\r'))));
    Schliessen();
    // The close packs nothing over the damaged pack, so nothing is deleted.
    EXPECT_EQ(fs::file_size(Daten + "jasspack.dat"), groesse - 10);
    EXPECT_EQ(DateiLesen(Daten + "jasspack.inf"), liste);
    EXPECT_TRUE(Da("top20fi.res"));
}

// The start clears the files past their age: an update package before the start could install
// it, the other folders' old files once the window has shown. Younger files stay.
TEST_F(GanzprogrammHaushalt, AlteDateienGehenUndEinAltesUpdatePaketVorDemStartDesUpdates) {
    Schliessen();
    const auto datei = [&](const std::string& name, int tage) {
        const fs::path p = fs::path(Daten) / name;
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
        fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(24 * tage));
        return p;
    };
    const fs::path paket = datei("default.upd", 40), spiel = datei("spiele/alt.dat", 40),
                   meldung = datei("kmeldungen/alt.txt", 40), jung = datei("spiele/jung.dat", 2);
    {
        // A package the last run left to install at the next start.
        common::TMeinIniFile optionen(Daten + "optionen.txt");
        optionen.WriteString("UpdateBeiStart", "UpdateDatei", paket.string());
        optionen.UpdateFile();
    }
    Neustart();
    EXPECT_FALSE(fs::exists(paket));
    // The window is not kept waiting for the rest.
    EXPECT_TRUE(fs::exists(spiel));
    for (int i = 0; i < 3; ++i) Schritt();
    EXPECT_FALSE(fs::exists(spiel));
    EXPECT_FALSE(fs::exists(meldung));
    EXPECT_TRUE(fs::exists(jung));
    // The package was gone before the start looked for it: it still stands noted, untaken.
    EXPECT_EQ(P->Form->OptionenIni->ReadString("UpdateBeiStart", "UpdateDatei", ""), paket.string());
}

TEST_F(GanzprogrammHaushalt, DasDeinstallierenNimmtJedeDateiDesProgrammsUndLaesstFremdeLiegen) {
    // Every file the program made is on its lists: registered, or new in a folder it made.
    const std::set<std::string> registriert = Registriert();
    const common::TIniDatei ordner(Daten + "kvOnline/DuzoDirs.txt");
    for (const std::string& datei : Dateien()) {
        if (datei == "optionen.txt") continue;  // goes with the settings object at the end
        const std::string teil = fs::path(Daten + datei).parent_path().string();
        EXPECT_TRUE(registriert.contains(datei) || ordner.ReadBool("DelDirs", teil, false)) << datei;
    }
    // The start associated the update packages with the program once the window was shown.
    const std::string desktop = platform::userDataBase() + "applications/duzo-upd.desktop";
    for (int i = 0; i < 10 && !fs::exists(desktop); ++i) Schritt();
    EXPECT_NE(DateiLesen(desktop).find(common::ProgrammDatei()), std::string::npos);
    // The user's own files: one beside the program's, one in a folder the program made but older
    // than the program's first start.
    std::ofstream(Daten + "meine.txt") << "meins";
    std::ofstream(Daten + "spiele/alt.txt") << "alt";
    fs::last_write_time(Daten + "spiele/alt.txt", fs::file_time_type::clock::now() - std::chrono::days(3000));

    Boxen->answers = {true, true};
    QAction* deinstall = P->TischFenster->findChild<QAction*>("Deinstall1");
    ASSERT_NE(deinstall, nullptr);
    deinstall->trigger();
    ASSERT_FALSE(Boxen->shown.empty());
    EXPECT_NE(Boxen->shown.back().text.find("erzeugte Dateien wurden gelöscht"), std::string::npos);
    EXPECT_TRUE(P->Form->Daten.Deinstalliert());
    Schliessen();

    EXPECT_EQ(Dateien(), (std::set<std::string>{"meine.txt", "spiele/alt.txt"}));
    EXPECT_TRUE(fs::is_directory(Daten + "spiele"));
    EXPECT_FALSE(fs::exists(Daten + "schieber"));
    // The online client's folder, made first at the start, goes too.
    EXPECT_FALSE(fs::exists(Daten + "kvOnline"));
    EXPECT_FALSE(fs::exists(desktop));
}

TEST_F(GanzprogrammHaushalt, WerNeinSagtBehaeltSeineDaten) {
    const std::set<std::string> vorher = Dateien();
    Boxen->answers = {true, false};
    P->TischFenster->findChild<QAction*>("Deinstall1")->trigger();
    EXPECT_FALSE(P->Form->Daten.Deinstalliert());
    for (const std::string& datei : vorher) EXPECT_TRUE(Da(datei)) << datei;
}

TEST_F(GanzprogrammHaushalt, EineAufsFensterGezogeneTextdateiWirdAnIhrerSignaturGeprueft) {
    const std::string text = "Turnier 7\r\nPunkte 157\r\n";
    const struct {
        std::string inhalt;
        const char* meldung;
    } faelle[] = {
        {text + SignaturZeile(text) + "\r\n", "Signatur ist OK"},
        {"Turnier 8\r\nPunkte 157\r\n" + SignaturZeile(text) + "\r\n", "Signatur stimmt NICHT"},
    };
    for (const auto& f : faelle) {
        const std::string datei = Ordner.Name() + "liste.txt";
        std::ofstream(datei, std::ios::binary) << f.inhalt;
        QMimeData daten;
        daten.setUrls({QUrl::fromLocalFile(QString::fromStdString(datei))});
        // As the desktop drags it: over the window first, then let go.
        QDragEnterEvent ueber(QPoint(20, 20), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(P->Fenster.get(), &ueber);
        ASSERT_TRUE(ueber.isAccepted());
        QDropEvent fallen(QPointF(20, 20), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(P->Fenster.get(), &fallen);
        ASSERT_FALSE(Boxen->shown.empty());
        EXPECT_EQ(Boxen->shown.back().text, f.meldung);
        Boxen->shown.clear();
    }
}
