#pragma once
// A picture box: shows a picture scaled into its frame. A double-click (while the box
// is enabled) asks for a file with the open dialog and shows it; a file that is no
// picture leaves the box as it was and says "Invalid Picture.   ". The picture lives
// on the screen only; nothing stores it.
#include <QLabel>
#include <QString>
#include <functional>

namespace common {

class PictureBox : public QLabel {
    Q_OBJECT
public:
    static inline const QString kInvalidPicture = QStringLiteral("Invalid Picture.   ");

    explicit PictureBox(QWidget* parent = nullptr);

    /// Shows the picture in `path`; false (the box unchanged, the message shown) when
    /// the file cannot be read as a picture.
    bool loadPicture(const QString& path);
    /// Removes the picture.
    void clearPicture();
    bool hasPicture() const { return hasPicture_; }

    /// The double-click: the open dialog (any file), then loadPicture(); a cancelled
    /// dialog leaves the picture as it is.
    void DblClick();
    /// Where DblClick() asks for the file (the system's open dialog unless replaced).
    std::function<QString(QWidget* owner)> askFile;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool hasPicture_ = false;
};

} // namespace common
