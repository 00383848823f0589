// Takes the rolling backups of the player's progress (see Backups): one at every start of the
// game, of the files the last run left, before anything is loaded; then one each game hour, of
// the last save that landed. It lives on "Backups" and carries on across scene reloads, so a
// language switch takes no backup of its own. The copies are written on the file writer's
// thread; the checks and the folder are made on the frame loop.
#pragma once

#include "platform/core/scene.h"

class BackupKeeper : public Component {
public:
    std::string_view Kind() const override { return "BackupKeeper"; }
    std::vector<Field> PublicFields() override;

    ~BackupKeeper() override;
    void Awake() override;

    // Copies the progress now, if it reads back cleanly (a warning says why not).
    void TakeBackup();

    float secondsBetweenBackups = 3600;

private:
    static BackupKeeper* instance_;
};
