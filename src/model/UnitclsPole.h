// A link of the mechanism, a support or a bar: its shape read from a part file of the part library,
// its placement (origin, rotation, scale), its key points in world coordinates, its drawing and extent.
#pragma once

#include "model/UnitView.h"
#include "model/UnitclsPoint.h"
#include "model/UnitclsTrueData.h"
#include "platform/UnitCanvas.h"
#include "platform/UnitTypes.h"

#include <array>
#include <string>
#include <vector>

// Two key points joined by a line.
struct TViewPair
{
    int From = 0;
    int To = 0;
};

class TclsPole
{
  public:
    // Sizes of the tables; a part file beyond them is refused.
    static constexpr int MaxKeyPoints = 11;
    static constexpr int MaxLines = 50;
    static constexpr int MaxCircles = 101;
    static constexpr int MaxArcs = 33;
    static constexpr int MaxViewPairs = 51;
    static constexpr int OutlineTableSize = 101;

    TclsPole();

    std::string FFileName;
    std::string FName;
    // The canvas the link draws on; not owned.
    TImage* FImage = nullptr;
    int FPointCount = 0;
    TColor FForeColor;
    TColor FFormColor;
    double FLinkScale = 1.0;
    std::string FStyleCode;
    std::string FStyle;
    std::string FLinkStyle;
    int FPreview = 0;
    int FViewPenWidth = 2;
    int FFormPenWidth = 1;

    // Extent of the last UpdateBounds, world coordinates (FBounds.Top is the larger y).
    double FMaxX = 0;
    double FMinX = 0;
    double FMaxY = 0;
    double FMinY = 0;
    TRect FBounds;

    int FFormDataCount = 0;
    // Line k (from 1) is entries 2k − 2 and 2k − 1; its pen is kept at entry 2k − 1.
    std::array<TclsPoint, OutlineTableSize> FLinePoints;
    int FLineCount = 0;
    std::array<int, OutlineTableSize> FLineWidth{};
    std::array<TColor, OutlineTableSize> FLineColor{};
    // Circle c (from 0) is entry c; the centre's FSize is the radius.
    std::array<TclsPoint, OutlineTableSize> FCirclePoints;
    int FCircleCount = 0;
    std::array<TColor, OutlineTableSize> FCircleColor{};
    std::array<int, OutlineTableSize> FCircleWidth{};
    // Arc a (from 1) is entries 3a − 3 (centre), 3a − 2 (start), 3a − 1 (end); its pen at entry 3a − 1.
    std::array<TclsPoint, OutlineTableSize> FArcPoints;
    int FArcCount = 0;
    std::array<TColor, OutlineTableSize> FArcColor{};
    std::array<int, OutlineTableSize> FArcWidth{};

    std::array<TViewPair, MaxViewPairs> FViewList;
    int FViewListCount = 0;
    // Read from the part file and kept; nothing draws them.
    std::array<TViewPair, MaxViewPairs> FFormViewList;
    int FFormViewListCount = 0;

    // The part file as last read; later loads add to it without clearing it.
    TclsTrueData FData;
    std::vector<TclsPoint> FPoints;
    // Per key point, the 14-pixel handle square of the last Draw, world coordinates.
    std::array<TRect, MaxKeyPoints> FHandleRect{};

    void Clear();
    void CreatePoints(int N);
    void LoadFromFile(const std::string& FileName);

    // Placement. Circle centres move with the origin but are never turned or rescaled.
    void SetX0(double X);
    void SetY0(double Y);
    void SetOrigin(double X, double Y);
    double GetX0() const;
    double GetY0() const;
    void SetAngle(double A);
    // Direction of the line between the two key points the part file names in "Angle", in [0, 2π).
    double GetAngle() const;
    void SetScale(double S);
    void SetForeColor(TColor C);

    double GetPointX(int I) const;
    double GetPointY(int I) const;
    void GetPoint(int I, double& X, double& Y) const;
    double GetPointAngle(int I) const;
    double GetPointDistance(int I) const;

    // Drawing and extent.
    void SetImage(TImage* Image);
    void Draw();
    void DrawForm();
    void DrawPoints();
    void UpdateBounds();
    void GetBounds(TRect& R);

  private:
    const TclsPoint& KeyPoint(int I) const;
    void ResetOutlinePoints();
    void ReadKeyPoint(const std::string& Key, TclsPoint& Point, const std::string& Value);
    void ReadFormRecord(const std::string& Key, const std::string& Value);
    void ReadViewList(const std::string& CountKey, const std::string& ItemKey,
                      const std::string& DefaultCount, std::array<TViewPair, MaxViewPairs>& List, int& Count,
                      bool CheckIndexes);
    TCanvas& DrawingCanvas() const;
    // The flip of y on the canvas the link draws on.
    TView CanvasView() const;
};
