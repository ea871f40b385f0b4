#pragma once
// Where the print preview opens: a window that shows it in place of its own
// content registers itself as a host (the main frame does). The report finds
// the host of the widget that asked for a preview without knowing the frame.

class QWidget;

class PreviewHost {
public:
    // The preview in place of the window's content; endPreview deletes it
    // and puts the content back.
    virtual void beginPreview(QWidget *preview) = 0;
    virtual void endPreview() = 0;
    // The preview shown now, or null.
    virtual QWidget *previewWidget() const = 0;
    // The widget the preview's printing and message boxes belong to.
    virtual QWidget *previewOwner() const = 0;

    // The host among the widget's ancestors, else the first one registered
    // that is still there (the program's main window); null when none is.
    static PreviewHost *of(QWidget *widget);

protected:
    // `window` is the host's own widget.
    explicit PreviewHost(QWidget *window);
    ~PreviewHost();
    PreviewHost(const PreviewHost &) = delete;
    PreviewHost &operator=(const PreviewHost &) = delete;
};
