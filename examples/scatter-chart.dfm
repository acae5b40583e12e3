object ScatterChartForm: TForm
  Width = 560
  Height = 420
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 420
    BevelOuter = bvNone
    Header.Text = 'Figures through their points'
    Header.Font.Size = 12
    Footer.Visible = False
    BottomAxis.Minimum = 0
    BottomAxis.Maximum = 520
    BottomAxis.Options = [aoLabels, aoGrid]
    LeftAxis.Minimum = 0
    LeftAxis.Maximum = 340
    LeftAxis.Options = [aoLabels, aoGrid]
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object Star: TPXScatterChart
    Panel = ChartPanel1
    Caption = 'Smooth area'
    Color = $0060C0F0
    Opacity = 0.85
    Options = [coValueColors, coShowInLegend, coSingleValues, coSelectable]
    FixedSizePoints = True
    PointsInfo.Height = 9
    PointsInfo.Width = 9
    PointsInfo.Style = ssEllipse
    Values = <
      item
        X = 350.0
        Y = 75.0
      end
      item
        X = 379.0
        Y = 161.0
      end
      item
        X = 469.0
        Y = 161.0
      end
      item
        X = 397.0
        Y = 215.0
      end
      item
        X = 423.0
        Y = 301.0
      end
      item
        X = 350.0
        Y = 250.0
      end
      item
        X = 277.0
        Y = 301.0
      end
      item
        X = 303.0
        Y = 215.0
      end
      item
        X = 231.0
        Y = 161.0
      end
      item
        X = 321.0
        Y = 161.0
      end>
  end
  object Diamond: TPXScatterChart
    Panel = ChartPanel1
    Caption = 'Straight line and area'
    Color = $00C08040
    LineChartElements = [bcLine, bcArea]
    LineStyle = lcStraight
    Options = [coShowInLegend, coSingleValues, coSelectable]
    FixedSizePoints = True
    PointsInfo.Height = 10
    PointsInfo.Width = 10
    PointsInfo.Style = ssDiamond
    Values = <
      item
        X = 150.0
        Y = 60.0
      end
      item
        X = 240.0
        Y = 150.0
      end
      item
        X = 150.0
        Y = 240.0
      end
      item
        X = 60.0
        Y = 150.0
      end>
  end
end
