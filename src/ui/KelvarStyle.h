// The platform's own style, but for the tool bar's extension arrow, which we draw. The style
// would load that arrow from a picture file, and reading any picture file makes Qt load every
// image-format plugin it has (SVG, JPEG, ICO ...): a tenth of the start-up time and several
// MiB, before the window has shown anything.
#pragma once

#include <QProxyStyle>

namespace kelvar {

class KelvarStyle final : public QProxyStyle {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KelvarStyle)

public:
    explicit KelvarStyle(QStyle* base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;

    // Makes the application's style a KelvarStyle over the one it has, once.
    static void Install();
};

} // namespace kelvar
