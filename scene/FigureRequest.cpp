// The figure request and its series.
#include "FigureRequest.h"

// Converts a print margin to picture pixels and expands a request into views by index arithmetic.
// A series copies the request and its shared options once, and each view starts from those options
// and gets its own step and cross or angles. An index must stay below the count, which is zero if
// a needed list is empty, so no division meets a zero size.
double TPrintRequest::MarginPixels() const {
    if (!MarginMm)
        return Margin;
    // Without a scale, a pixel is 1/96 inch: 10 mm gives about 37.8 pixels, but 2 at scale 10.
    const double mmPerPixel = Scale > 0 ? MillimetresPerPixel() : 25.4 / 96;
    return Margin / mmPerPixel;
}

std::size_t TFigureRequest::ViewCount() const {
    const std::size_t views =
        Crosses.empty() ? Azimuths.size() * Elevations.size() : Crosses.size();
    return views * Steps.size();
}

TFigureOptions TFigureRequest::FigureOptions() const {
    TFigureOptions o;
    o.Kind = Kind;
    o.Scene = Scene;
    o.Construction = Construction;
    o.Texts = Texts;
    return o;
}

TFigureSeries::TFigureSeries(const TFigureRequest& request)
    : request_(request), options_(request.FigureOptions()) {}

std::size_t TFigureSeries::Count() const { return request_.ViewCount(); }

int TFigureSeries::Step(std::size_t i) const { return request_.Steps[i % request_.Steps.size()]; }

bool TFigureSeries::StepsOnly() const { return Count() == request_.Steps.size(); }

TFigureView TFigureSeries::View(std::size_t i) const {
    TFigureView v;
    v.Options = options_;
    v.Options.Construction.Step = Step(i);
    const std::size_t view = i / request_.Steps.size();
    if (!request_.Crosses.empty()) {
        v.Options.Axes = request_.Crosses[view];
    } else {
        // With 2 azimuths, 3 elevations and 2 steps, index 9 gives view 4: azimuth 1, elevation 1,
        // counted from 0.
        const std::size_t elevations = request_.Elevations.size();
        v.Angles.Azimuth = request_.Azimuths[view / elevations];
        v.Angles.Elevation = request_.Elevations[view % elevations];
    }
    return v;
}

std::vector<TFigureView> TFigureSeries::Views() const {
    std::vector<TFigureView> views;
    views.reserve(Count());
    for (std::size_t i = 0; i < Count(); ++i)
        views.push_back(View(i));
    return views;
}
