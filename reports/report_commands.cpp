// The open-folder command: the model's folder in the desktop's file manager.
#include "model/document.h"

void CveskplotDoc::OnOpenFolder() {
    if (m_loaded == 0 || !m_frame) return;
    m_frame->open_folder(m_folder);
}
