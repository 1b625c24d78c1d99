// Fuzz target for the part-file loader: every input is read as a part file into a fresh link, and a part
// that loads is placed, scaled, turned, drawn and measured as the mechanism does with its links.
#include "FuzzSupport.h"

#include "kinematics/UnitCommonMethod.h"
#include "model/UnitclsPole.h"
#include "platform/UnitErrors.h"
#include "platform/UnitRecordingCanvas.h"

#include <cstddef>
#include <cstdint>

namespace
{
struct TPartFileHarness
{
    TQuietMessages Quiet;
    TScopedMessages QuietScope{&Quiet};
    TFuzzFolder Folder;
    TRecordingImage Image{1000, 600};

    TPartFileHarness() { Image.FCanvas.FCountOnly = true; }

    void Run(const std::uint8_t* Data, std::size_t Size)
    {
        const std::string FileName = Folder.WriteInput("input.PartData", Data, Size);
        TclsPole Link;
        Link.SetImage(&Image);
        try
        {
            Link.LoadFromFile(FileName);
        }
        catch (const EVarnelError&)
        {
            return;
        }
        // The placement the default linkage gives its coupler: a scale that is not whole and a turn.
        try
        {
            Link.SetOrigin(200, 300);
            Link.SetScale(2.6);
            Link.SetAngle(Pi / 3);
            Link.Draw();
            TRect Bounds;
            Link.GetBounds(Bounds);
            Link.GetAngle();
        }
        catch (const EVarnelError&)
        {
        }
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    static TPartFileHarness Harness;
    Harness.Image.FCanvas.Clear();
    Harness.Run(Data, Size);
    return 0;
}
