#pragma once

// Installs the text layer's annotations as those of function graphs
// (KwGraphAnnotationFactory): a graph built with annotations keeps a KwAnnotationList
// whose new annotations take the style of the settings group "Annotation", and a graph
// figure hands its new annotations to the drawing as KwAnnotation.
void installGraphAnnotations();
