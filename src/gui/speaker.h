// The one seam through which the windows speak, so that tests can hear what would be said
// without loading the speech unit or needing a sound device.
#pragma once

#include "voices.h"

#include <QString>

namespace quil::ui {

class Speaker {
public:
    virtual ~Speaker() = default;
    // Why the voice cannot be heard now; empty when it can.
    virtual QString Unavailable(quil::speech::Voice voice) = 0;
    // Starts speaking and returns at once; stops whatever was being said.
    virtual void Say(const QString& text, quil::speech::Voice voice, bool slow) = 0;
};

// nullptr restores the speech unit.
void SetSpeaker(Speaker* speaker);

// The speaker in place: a test's, or the speech unit, which is loaded on the first call.
Speaker& CurrentSpeaker();

// Whether the speech unit has been loaded into the program.
bool SpeechUnitLoaded();

// Stops speech and ends its threads; the program calls it before it ends.
void CloseSpeechUnit();

// The file of the speech unit, for tests that load the real one; empty restores the
// program's own search beside it.
void SetSpeechUnitFile(const QString& file);

} // namespace quil::ui
