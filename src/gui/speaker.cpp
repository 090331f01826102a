/*
 * Gives callers one speaker to talk through: a replacement when one is set, else a unit made on
 * first use that hands the text to an engine loaded as a plugin. Without an engine, speaking does
 * nothing and the reason is kept as text. The plugin's file is chosen as the unit is made, so
 * another path must be set before that. Closing ends the unit's speech for good.
 */
#include "speaker.h"

#include "speech_engine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

namespace quil::ui {
namespace {

QString unitFile;

// The speech unit, loaded as a plugin. It stays loaded to the end of the program: its
// threads and the sound libraries are not made to be unloaded.
class UnitSpeaker : public Speaker {
public:
    UnitSpeaker() {
        QStringList candidates;
        if (!unitFile.isEmpty()) {
            candidates << unitFile;
        } else {
#if defined(Q_OS_WIN)
            const QString name = "quillora-speech.dll";
#else
            const QString name = "quillora-speech.so";
#endif
            const QString dir = QCoreApplication::applicationDirPath();
            candidates << dir + "/" + name;
#ifdef QUIL_BIN_TO_SPEECH
            candidates << dir + "/" + QUIL_BIN_TO_SPEECH + "/" + name; // as installed
#endif
        }
        QString errors;
        for (const QString& file : candidates) {
            if (!QFileInfo::exists(file)) {
                continue;
            }
            loader_.setFileName(file);
            QObject* root = loader_.instance();
            engine_ = qobject_cast<quil::speech::SpeechEngine*>(root);
            if (engine_) {
                return;
            }
            // A missing candidate leaves no error, so the reason quotes the last file that exists
            // but gave no engine.
            errors = loader_.errorString();
        }
        why_ = "Speech is not installed: the speech unit of Quillora could not be loaded";
        why_ += errors.isEmpty() ? QString(".") : " (" + errors + ").";
    }

    // Ends the speech threads while the application still runs.
    void Close() {
        if (engine_) {
            // The engine stops before its object goes; the null pointer then makes a second Close
            // harmless and Say silent.
            engine_->Stop();
            delete loader_.instance();
            engine_ = nullptr;
            why_ = "Speech has ended.";
        }
    }

    QString Unavailable(quil::speech::Voice voice) override {
        return engine_ ? engine_->Unavailable(voice) : why_;
    }
    void Say(const QString& text, quil::speech::Voice voice, bool slow) override {
        if (engine_) {
            engine_->Say(text, voice, slow);
        }
    }

private:
    QPluginLoader loader_;
    quil::speech::SpeechEngine* engine_ = nullptr;
    QString why_;
};

Speaker* replacement = nullptr;
UnitSpeaker* unit = nullptr;

void CloseUnit() {
    if (unit) {
        unit->Close();
    }
}

} // namespace

// The speaker is not owned here and must outlive its use; nullptr brings the unit back.
void SetSpeaker(Speaker* speaker) {
    replacement = speaker;
}

Speaker& CurrentSpeaker() {
    if (replacement) {
        return *replacement;
    }
    if (!unit) {
        unit = new UnitSpeaker;
        // Qt runs this as the application object is destroyed. The closed unit stays, so later
        // calls do not load the plugin again.
        qAddPostRoutine(CloseUnit);
    }
    return *unit;
}

bool SpeechUnitLoaded() {
    return unit != nullptr;
}

void CloseSpeechUnit() {
    CloseUnit();
}

void SetSpeechUnitFile(const QString& file) {
    unitFile = file;
}

} // namespace quil::ui
