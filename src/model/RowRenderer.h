#pragma once
// What the model needs from the drawing layer: the skin pictures, a picture for each
// task in the rows and the gauge. The application implements it with a real 2-D library; without
// one the model runs on and simply has no pictures.
#include <memory>

class CTask;
class CTaskList;

// A picture owned by the model; only the drawing layer knows what is inside.
class CBitmap {
 public:
  virtual ~CBitmap() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

class IRowRenderer {
 public:
  virtual ~IRowRenderer() = default;
  // Fills the list's four skin bitmaps and draws the gauge once; false when any of them
  // cannot be made (the list then holds none of them).
  virtual bool LoadSkinBitmaps(CTaskList& list) = 0;
  // An empty row picture of the size and format of the list's row skin, or null.
  virtual std::unique_ptr<CBitmap> CreateRowBitmap(const CTaskList& list) = 0;
  // Draws the task's row into its picture.
  virtual void DrawRow(const CTask& task, CBitmap& target) = 0;
  // Draws the header bar with the run's efficiency gauge.
  virtual void DrawGauge(CTaskList& list) = 0;
};
