object PointChartForm: TForm
  Width = 560
  Height = 360
  Color = clWindow
  object ChartPanel1: TPXChartPanel
    Left = 0
    Top = 0
    Width = 560
    Height = 360
    BevelOuter = bvNone
    Header.Text = 'Measurements and targets'
    Header.Font.Size = 12
    Footer.Visible = False
    BottomAxis.Minimum = 0
    BottomAxis.Maximum = 20
    BottomAxis.Options = [aoLabels, aoGrid, aoTitle]
    BottomAxis.Title.Text = 'Load'
    LeftAxis.Minimum = -5
    LeftAxis.Maximum = 50
    LeftAxis.Options = [aoLabels, aoGrid, aoTitle]
    LeftAxis.Title.Text = 'Response'
    RightAxis.Visible = False
    TopAxis.Visible = False
  end
  object Measured: TPXPointChart
    Panel = ChartPanel1
    Caption = 'Measured'
    Color = $003C9A28
    FixedSizePoints = True
    LineChartElements = []
    Options = [coShowInLegend, coSingleValues, coSelectable, coSelectionColor, coSelectionPen]
    PointsInfo.Height = 11
    PointsInfo.Width = 11
    PointsInfo.Style = ssEllipse
    Values = <
      item
        X = 5.2
        Y = 5.1
      end
      item
        X = 8.1
        Y = 12.3
      end
      item
        X = 2.2
        Y = 3.3
      end
      item
        X = 17.5
        Y = 43.3
      end
      item
        X = 14.8
        Y = 28.1
      end
      item
        X = 10.7
        Y = 20.0
      end
      item
        X = 4.1
        Y = 2.7
      end
      item
        X = 4.9
        Y = 17.6
      end
      item
        X = 15.9
        Y = 39.9
      end
      item
        X = 15.4
        Y = 29.0
      end
      item
        X = 6.6
        Y = 16.6
      end
      item
        X = 14.2
        Y = 36.9
      end
      item
        X = 16.8
        Y = 30.3
      end
      item
        X = 11.9
        Y = 28.9
      end>
  end
  object Targets: TPXPointChart
    Panel = ChartPanel1
    Caption = 'Targets'
    Color = $000080FF
    FixedSizePoints = True
    LineChartElements = [bcLine]
    Options = [coShowInLegend, coSingleValues, coValueLabels, coSelectable]
    ValueLabelStyle = tsValue
    PointsInfo.Height = 14
    PointsInfo.Width = 14
    PointsInfo.Style = ssDiamond
    Values = <
      item
        X = 2.0
        Y = 4.0
      end
      item
        X = 6.0
        Y = 13.5
      end
      item
        X = 10.0
        Y = 22.0
      end
      item
        X = 14.0
        Y = 30.5
      end
      item
        X = 18.0
        Y = 39.0
      end>
  end
end
