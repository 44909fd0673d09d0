// Audio.h: background music and sound effects behind the player's one sound switch,
// which is kept in the stored setting "sound".
#pragma once

#include <string>

class Audio {
public:
    static Audio* sharedAudio();

    void preloadBackgroundMusic(const std::string& file);
    void preloadEffect(const std::string& file);
    // Remembers the music as the current one; plays it looping when the sound is on.
    void playBackgroundMusic(const std::string& file);
    void playEffect(const std::string& file);
    void pauseMusic();
    void resumeMusic();
    void pauseAllEffect();
    void resumeAllEffect();
    void pauseAllAudio();
    void resumeAllAudio();

    bool getSound() const { return m_sound; }
    // On: resumes paused music, or starts the remembered music looping (it is background
    // music like any other). Off: pauses the music.
    // Either way the switch is written to "sound" (the flush comes at exit).
    void setSound(bool on);
    const std::string& getCurrentMusic() const { return m_currentMusic; }

    // Deletes the one instance when the process ends.
    class GC {
    public:
        ~GC();
    };
    static GC gc;

    // Destroys the instance now (tests; the process-exit path does the same).
    static void destroyInstance();

private:
    Audio();
    ~Audio();
    bool m_sound = true;
    std::string m_currentMusic;
};
