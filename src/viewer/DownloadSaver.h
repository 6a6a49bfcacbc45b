#pragma once
// Files the page hands out (its "Download CSV" button) are saved where the user says: the
// web engine drops every download that its host does not accept.
class QWebEngineProfile;
class QWidget;

// Asks for a file name, with the page's suggestion in the user's download folder, for every
// download of the profile; the dialogs belong to the window.
void SaveDownloadsOf(QWebEngineProfile* profile, QWidget* window);
