#pragma once
// A settings dialog's world for its tests: a fresh data folder with its options file, the
// message boxes recorded (questions answered from a script), the widget application.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "common/meininifile.h"
#include "duzo/table/einstellungsumgebung.h"
#include "platform/messagebox.h"
#include "tests/duzo/table/anwendung_hilfe.h"

class TEinstellungsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FensterAnwendung();
        std::random_device zufall;
        Ordner = std::filesystem::temp_directory_path() /
                 ("duzo-einst-" + std::to_string(zufall()) + std::to_string(zufall()));
        std::filesystem::create_directories(Ordner);
        Ini = std::make_unique<common::TMeinIniFile>((Ordner / "optionen.txt").string());
        U.Ini = Ini.get();
        U.DatenVerzeichnis = Ordner.string() + "/";
        U.TischNeuZeichnen = [this] { ++NeuGezeichnet; };
        Boxen = std::make_shared<platform::ScriptedMessageBoxes>();
        platform::setMessageBoxHandler(Boxen);
    }
    void TearDown() override {
        platform::setMessageBoxHandler(nullptr);
        Ini.reset();
        std::error_code ec;
        std::filesystem::remove_all(Ordner, ec);
    }
    // The options file as the disk holds it after the dialog.
    std::unique_ptr<common::TMeinIniFile> Datei() {
        Ini->UpdateFile();
        return std::make_unique<common::TMeinIniFile>((Ordner / "optionen.txt").string());
    }
    // The texts of the boxes shown so far.
    std::vector<std::string> Texte() const {
        std::vector<std::string> t;
        for (const auto& b : Boxen->shown) t.push_back(b.text);
        return t;
    }

    std::filesystem::path Ordner;
    std::unique_ptr<common::TMeinIniFile> Ini;
    duzo::table::TEinstellungsUmgebung U;
    std::shared_ptr<platform::ScriptedMessageBoxes> Boxen;
    int NeuGezeichnet = 0;
};
