#include "model/Task.h"

#include "model/TaskList.h"

CTask::~CTask() {
  if (Bitmap && Owner) Owner->ForgetRowPicture(this);
}

bool CTask::CreateBitmap() {
  if (!Owner || !Owner->GetRenderer()) return false;
  std::unique_ptr<CBitmap> bitmap = Owner->GetRenderer()->CreateRowBitmap(*Owner);
  if (!bitmap) return false;
  Bitmap = std::move(bitmap);
  Dirty = true;  // a new picture is empty, whatever the task drew before
  // Time column ends at 70, then an 8-pixel gap, a 250-pixel name column, another
  // gap, and the category column up to 70 pixels from the right edge.
  TimeRight = 70;
  NameLeft = 78;
  NameRight = 328;
  CategoryLeft = 336;
  CategoryRight = Bitmap->Width() - 70;
  return Render();
}

bool CTask::Render() {
  if (!Bitmap || !Owner) return false;
  if (!Dirty) return true;
  if (IRowRenderer* renderer = Owner->GetRenderer()) renderer->DrawRow(*this, *Bitmap);
  Dirty = false;
  return true;
}

void CTask::Invalidate() {
  Dirty = true;
  Render();
}

bool CTask::SetCategory(CCategory* category) {
  if (!Owner) return false;
  if (category && (category->Id == 0 || category->Owner != Owner)) return false;
  Category = category;
  return true;
}

const std::string& CTask::GetCategoryName() const {
  return Category ? Category->GetName() : CTaskList::GetUnassignedName();
}
