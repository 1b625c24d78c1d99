// Comparing a redraw's primitives with the last redraw's.
#include "ui/canvas/UnitCanvasDamage.h"

#include <algorithm>
#include <utility>

namespace
{
// FNV-1a over some bytes, continuing from Hash.
std::uint64_t HashBytes(std::uint64_t Hash, const void* Data, std::size_t Size)
{
    const auto* P = static_cast<const unsigned char*>(Data);
    for (std::size_t I = 0; I < Size; ++I)
        Hash = (Hash ^ P[I]) * 1099511628211ull;
    return Hash;
}

// A text and the font it is set in, as one number, never 0.
std::uint64_t TextKey(const TFont* Font, const std::string& Text)
{
    std::uint64_t H = 14695981039346656037ull;
    if (Font)
    {
        H = HashBytes(H, Font->Name.data(), Font->Name.size());
        H = HashBytes(H, &Font->Size, sizeof Font->Size);
        H = HashBytes(H, &Font->Color, sizeof Font->Color);
    }
    H = HashBytes(H, Text.data(), Text.size());
    return H | 1;
}
} // namespace

void TCanvasDamage::Add(TKind Kind, std::initializer_list<int> Numbers, const TPen* Pen, const TColor* Brush,
                        const TFont* Font, const std::string* Text, long long Left, long long Top,
                        long long Right, long long Bottom)
{
    // Written in place: a redraw notes a thousand of these.
    TDrawn& D = FDrawn.emplace_back();
    D.Kind = Kind;
    const std::size_t Count = std::min<std::size_t>(Numbers.size(), 8);
    std::copy_n(Numbers.begin(), Count, D.Numbers);
    std::fill(D.Numbers + Count, std::end(D.Numbers), 0);
    D.Pen = Pen ? *Pen : TPen{0, 0, psSolid};
    D.Brush = Brush ? *Brush : 0;
    D.Text = Text ? TextKey(Font, *Text) : 0;
    // Kept to the image's surroundings, so that far-off ends cannot overflow.
    const auto Keep = [](long long V, int Lo, int Hi)
    { return static_cast<int>(std::clamp<long long>(V, Lo, Hi)); };
    D.Box = QRect(QPoint(Keep(Left, FImage.left() - 1, FImage.right() + 1),
                         Keep(Top, FImage.top() - 1, FImage.bottom() + 1)),
                  QPoint(Keep(Right, FImage.left() - 1, FImage.right() + 1),
                         Keep(Bottom, FImage.top() - 1, FImage.bottom() + 1)));
}

bool TCanvasDamage::Same(const TDrawn& A, const TDrawn& B)
{
    return A.Kind == B.Kind &&
           std::equal(std::begin(A.Numbers), std::end(A.Numbers), std::begin(B.Numbers)) &&
           A.Pen.Color == B.Pen.Color && A.Pen.Width == B.Pen.Width && A.Pen.Style == B.Pen.Style &&
           A.Brush == B.Brush && A.Text == B.Text;
}

QRect TCanvasDamage::Changed()
{
    if (FCompared)
        return FChanged;
    FCompared = true;
    if (!FHistory)
        return FChanged = FImage;
    // The two redraws share a beginning and an end. Every primitive there puts the same pixels in the
    // same order in both (they are opaque), so a pixel that none of the others touches ends with the
    // same colour: only the boxes of the primitives in between, of either redraw, change.
    const std::size_t N = FDrawn.size(), M = FBefore.size();
    std::size_t Head = 0;
    while (Head < std::min(N, M) && Same(FDrawn[Head], FBefore[Head]))
        ++Head;
    std::size_t Tail = 0;
    while (Tail < std::min(N, M) - Head && Same(FDrawn[N - 1 - Tail], FBefore[M - 1 - Tail]))
        ++Tail;
    QRect Changed;
    for (std::size_t I = Head; I < N - Tail; ++I)
        Changed |= FDrawn[I].Box;
    for (std::size_t I = Head; I < M - Tail; ++I)
        Changed |= FBefore[I].Box;
    return FChanged = Changed & FImage;
}

void TCanvasDamage::End()
{
    FDamage |= Changed();
    FCompared = false;
    std::swap(FDrawn, FBefore);
    FDrawn.clear();
    FHistory = true;
}

void TCanvasDamage::Forget()
{
    FHistory = false;
    FCompared = false;
    FDrawn.clear();
    FBefore.clear();
}

QRect TCanvasDamage::Take()
{
    return std::exchange(FDamage, QRect());
}
